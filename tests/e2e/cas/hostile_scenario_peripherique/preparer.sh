# A scenario path that names a device: refused like a missing file, and no log is created
# beside it.
ln -s /dev/zero zero.sce
