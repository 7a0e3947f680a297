# The PostgreSQL engine is written against libpq's header (14 or later: pipeline mode) and
# loads the library at run time, only for a PostgreSQL service.
find_package(PostgreSQL 14 REQUIRED)
target_include_directories(varnok_noyau PUBLIC ${PostgreSQL_INCLUDE_DIRS})
