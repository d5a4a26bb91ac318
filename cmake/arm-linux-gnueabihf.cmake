# Cross-build for the device's processor, 32-bit ARM with hard float, with
# Debian's cross compiler (g++-arm-linux-gnueabihf) and the armhf libraries of
# Debian's multiarch packages (zlib1g-dev:armhf, libpng-dev:armhf, ...), which
# live beside the host's own under /usr. Test programs run under qemu-arm.
#
#   cmake -S . -B build-arm -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/arm-linux-gnueabihf.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)

set(k5_cross arm-linux-gnueabihf)
set(CMAKE_C_COMPILER ${k5_cross}-gcc)
set(CMAKE_CXX_COMPILER ${k5_cross}-g++)
# find_package and find_library look in /usr/lib/arm-linux-gnueabihf.
set(CMAKE_LIBRARY_ARCHITECTURE ${k5_cross})

# Host programs (code generators, the emulator) come from the host; libraries,
# headers and package configurations only from the multiarch locations.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${k5_cross}/pkgconfig:/usr/share/pkgconfig)

# The armhf C library and dynamic loader of the multiarch packages serve the
# emulated programs too, so qemu-arm needs no separate root. CTest, test
# discovery and the tests that start other programs use this.
find_program(K5_QEMU_ARM qemu-arm)
if(K5_QEMU_ARM)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${K5_QEMU_ARM})
endif()
