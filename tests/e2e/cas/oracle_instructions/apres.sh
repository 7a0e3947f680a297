test "$(sqlite3 base.db "select group_concat(x || ':' || etat, ' ') from (select * from t order by x)")" = "1:initial 2:valide"
test "$(sqlite3 base.db "select object_type || ' ' || status from user_objects where object_name = 'P_SANS_CORPS'")" = "PROCEDURE INVALID"
