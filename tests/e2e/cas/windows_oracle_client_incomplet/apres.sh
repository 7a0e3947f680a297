test ! -e allers_retours || test "$(cat allers_retours)" = 0
