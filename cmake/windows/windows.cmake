# What the Windows build adds: a self-contained varnok.exe (the C++ and GCC runtimes linked in,
# so it needs no DLL but the system's own) and the socket library that waits on libpq's socket.
target_link_libraries(varnok_noyau PUBLIC ws2_32)
add_link_options(-static -static-libgcc -static-libstdc++)

# Every program of this build that CMake or CTest runs (tests, test discovery) goes through
# wine.sh, which gives it the build's own Wine prefix.
find_program(WINE_CHARGEUR NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(WINE_CHARGEUR NAMES wine64 wine REQUIRED)
set(PREFIXE_WINE ${CMAKE_BINARY_DIR}/wine)
set(WINE ${WINE_CHARGEUR})
configure_file(${CMAKE_SOURCE_DIR}/tests/windows/wine.sh.in ${CMAKE_BINARY_DIR}/wine.sh @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine.sh)
# The tool as the scripts of the golden cases call it.
configure_file(${CMAKE_SOURCE_DIR}/tests/windows/varnok.in ${CMAKE_BINARY_DIR}/varnok @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
