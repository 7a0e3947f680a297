test "$(cat allers_retours 2>/dev/null || echo 0)" = 0
