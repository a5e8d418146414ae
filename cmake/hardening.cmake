# Hardening, as Debian builds its own packages: position-independent
# executables, stack protector, stack clash protection, control-flow protection
# where the compiler has it, fortified libc calls and full RELRO (relocations
# read-only, every symbol bound at start). Every program of the build gets it.
# Included by the top level before its first target.
include(CheckPIESupported)
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)

option(OSTERWYN_HARDEN "Harden the programs as Debian hardens its packages" ON)
if(NOT OSTERWYN_HARDEN)
  return()
endif()

check_pie_supported(OUTPUT_VARIABLE _pieMessage LANGUAGES C CXX)
if(NOT CMAKE_CXX_LINK_PIE_SUPPORTED)
  message(FATAL_ERROR "OSTERWYN_HARDEN needs position-independent executables (-DOSTERWYN_HARDEN=OFF builds without): ${_pieMessage}")
endif()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

foreach(_flag -fstack-protector-strong -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "OSTERWYN_HAS${_flag}" _hasFlag)
  check_cxx_compiler_flag(${_flag} ${_hasFlag})
  if(${_hasFlag})
    add_compile_options(${_flag})
  endif()
endforeach()

check_linker_flag(CXX "LINKER:-z,relro,-z,now" OSTERWYN_HAS_RELRO_NOW)
if(NOT OSTERWYN_HAS_RELRO_NOW)
  message(FATAL_ERROR "OSTERWYN_HARDEN needs a linker that takes -z relro -z now (-DOSTERWYN_HARDEN=OFF builds without)")
endif()
add_link_options(LINKER:-z,relro,-z,now)

# The fortified libc calls need optimisation (not in Debug). Under the
# sanitizers they would stand between AddressSanitizer and the calls it checks
# more closely itself.
if(NOT OSTERWYN_SANITIZE AND NOT OSTERWYN_FUZZ)
  add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
endif()
