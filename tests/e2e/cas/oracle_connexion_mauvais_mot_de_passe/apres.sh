test "$(cat allers_retours)" = 3
