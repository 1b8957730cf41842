# The part the board toolchain files share: a cross build on a Debian machine
# whose multiarch folders hold the board's libraries (scripts/board setup
# installs them), with the build machine's own Qt tools (moc, rcc, uic,
# lrelease) doing the generating steps. Included with WOLKE_CROSS_TRIPLET
# (the GNU triplet) and WOLKE_CROSS_QEMU (the qemu-user program) set.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${WOLKE_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${WOLKE_CROSS_TRIPLET}-g++)
# Libraries, CMake packages and pkg-config files come from
# /usr/lib/<triplet>; headers from /usr/include, which multiarch shares.
set(CMAKE_LIBRARY_ARCHITECTURE ${WOLKE_CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH /usr/${WOLKE_CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
# Only the board's .pc files, or libsystemd and libmosquitto would be the
# build machine's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${WOLKE_CROSS_TRIPLET}/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu/cmake)
# Qt looks for its tool packages (LinguistTools) beside the board's
# Qt6HostInfo, which Debian puts in the board's folder; point it home.
set(QT_ADDITIONAL_HOST_PACKAGES_PREFIX_PATH ${QT_HOST_PATH_CMAKE_DIR})

# The tests (and gtest_discover_tests' listing of them) run under qemu-user,
# which finds the board's loader and libraries in the multiarch folders. The
# programs they start run through qemu's binfmt_misc entry (scripts/board
# setup); tests/package/qemu_fork.cpp lets QProcess start them. "$LIB" is
# for the dynamic loader, not CMake.
find_program(WOLKE_CROSS_QEMU_PATH ${WOLKE_CROSS_QEMU} REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${WOLKE_CROSS_QEMU_PATH} -E
    "LD_PRELOAD=${CMAKE_BINARY_DIR}/qemu-fork/$LIB/libwolke-qemu-fork.so")
