# Cross build for 32-bit ARM boards (Raspberry Pi OS 32-bit, Pi 2 and later):
#   cmake -S . -B build-armhf -DCMAKE_TOOLCHAIN_FILE=cmake/arm-linux-gnueabihf.cmake
set(CMAKE_SYSTEM_PROCESSOR arm)
set(WOLKE_CROSS_TRIPLET arm-linux-gnueabihf)
set(WOLKE_CROSS_QEMU qemu-arm-static)
set(WOLKE_DEB_ARCH armhf)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
# GCC notes on every std::vector of small structs that their passing changed
# in GCC 7.1; nothing links code of such old compilers here.
set(CMAKE_CXX_FLAGS_INIT -Wno-psabi)
