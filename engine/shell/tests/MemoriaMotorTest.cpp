// The engine keeps the memory it frees: a large block freed and asked for
// again comes from the heap it already has, not from a fresh mapping.
#include "engine/shell/MemoriaMotor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <malloc.h>

TEST(MemoriaMotor, UnBloqueGrandeLiberadoSeReutiliza) {
    if (const char* p = std::getenv("LD_PRELOAD"); p && std::strstr(p, "vgpreload")) GTEST_SKIP() << "valgrind";
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "sanitizer: its own allocator";
#endif
    motor::MemoriaMotor::RetieneMemoriaLiberada();
    // 16 MB: by default glibc maps a block this large on its own (hblkhd grows).
    constexpr size_t kBloque = size_t{16} << 20;
    const size_t mapeadoAntes = mallinfo2().hblkhd;
    void* a = std::malloc(kBloque);
    ASSERT_NE(a, nullptr);
    std::memset(a, 1, kBloque);
    EXPECT_EQ(mallinfo2().hblkhd, mapeadoAntes) << "a separate mapping";
    std::free(a);
    const size_t enMonton = mallinfo2().arena;
    void* b = std::malloc(kBloque);
    ASSERT_NE(b, nullptr);
    // The freed room served again: the heap neither given back nor grown.
    EXPECT_EQ(mallinfo2().arena, enMonton);
    std::free(b);
}
