# libgcrypt: an independent GOST 28147-89 the cipher tests compare against (test only).
find_library(ORV_GCRYPT_LIBRARY gcrypt REQUIRED)
target_link_libraries(core_tests PRIVATE ${ORV_GCRYPT_LIBRARY})
