# The PostgreSQL engine talks to the server through libpq (14 or later: pipeline mode).
find_package(PostgreSQL 14 REQUIRED)
target_link_libraries(varnok_noyau PUBLIC PostgreSQL::PostgreSQL)
