#include "modelgen/model/run_arena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "modelgen/model/mlogic.h"
#include "modelgen/model/tests/mlogic_lines.h"

namespace {

struct Piece : tv::RunAllocated {
    char bytes[100] = {};
};

bool Aligned(const void* at) { return reinterpret_cast<std::uintptr_t>(at) % 16 == 0; }

TEST(RunArena, ObjectsMadeWhileOpenComeFromItAndDeletingThemGivesNothingBack) {
    ASSERT_EQ(tv::RunArena::Current(), nullptr);
    tv::RunArena arena;
    EXPECT_EQ(tv::RunArena::Current(), &arena);
    Piece* piece = new Piece;
    EXPECT_TRUE(Aligned(piece));
    const std::size_t used = arena.BytesAllocated();
    EXPECT_GE(used, sizeof(Piece));
    delete piece;
    EXPECT_EQ(arena.BytesAllocated(), used);
    Piece* next = new Piece;
    EXPECT_NE(next, piece);  // nothing is reused before the arena closes
    delete next;
}

// An object made before the arena opened, or after it closed, is a heap object whenever it is
// deleted (the sanitizers report a heap piece freed wrongly or not at all).
TEST(RunArena, ObjectsMadeWithoutAnOpenArenaAreHeapObjectsWhereverDeleted) {
    Piece* before = new Piece;
    {
        tv::RunArena arena;
        Piece* inside = new Piece;
        delete before;
        delete inside;
        EXPECT_GT(arena.BytesAllocated(), 0u);
    }
    EXPECT_EQ(tv::RunArena::Current(), nullptr);
    Piece* after = new Piece;
    after->bytes[99] = 'x';
    delete after;
}

TEST(RunArena, ANestedArenaGivesBackTheOneOpenBefore) {
    tv::RunArena outer;
    {
        tv::RunArena inner;
        EXPECT_EQ(tv::RunArena::Current(), &inner);
        delete new Piece;
        EXPECT_EQ(outer.BytesAllocated(), 0u);
    }
    EXPECT_EQ(tv::RunArena::Current(), &outer);
}

// What is made outside the open arena is a heap object that outlives it; the arena is open
// again for what follows.
TEST(RunArena, OutsideTheOpenArenaObjectsAndTextsOutliveIt) {
    Piece* kept = nullptr;
    MLOGIC* text = nullptr;
    {
        tv::RunArena arena;
        {
            const tv::RunArena::Outside outside;
            EXPECT_EQ(tv::RunArena::Current(), nullptr);
            kept = new Piece;
            text = new MLOGIC;
            *text << "INC Serializer" << kLineMarker << "ID = Serializer";
        }
        EXPECT_EQ(arena.BytesAllocated(), 0u);
        EXPECT_EQ(tv::RunArena::Current(), &arena);
        delete new Piece;
        EXPECT_GE(arena.BytesAllocated(), sizeof(Piece));
    }
    tv::RunArena next;  // takes the closed arena's block
    delete new Piece;
    kept->bytes[99] = 'x';
    EXPECT_EQ(Lines(*text), (std::vector<std::string>{"INC Serializer", "ID = Serializer"}));
    delete kept;
    delete text;
}

// Small pieces, pieces around the alignment and pieces larger than any block: each keeps its own
// bytes, whatever is written into the others.
TEST(RunArena, PiecesOfEverySizeAreAlignedAndApart) {
    const std::vector<std::size_t> sizes = {1, 15, 16, 17, 100, 4096, 65536, 70000, 5u * 1024 * 1024, 3, 0, 33};
    tv::RunArena arena;
    std::vector<unsigned char*> pieces;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        auto* at = static_cast<unsigned char*>(arena.Allocate(sizes[i]));
        EXPECT_TRUE(Aligned(at)) << sizes[i];
        std::memset(at, static_cast<int>(i + 1), sizes[i]);
        pieces.push_back(at);
    }
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        for (std::size_t b = 0; b < sizes[i]; b += 997) {
            ASSERT_EQ(pieces[i][b], i + 1) << sizes[i];
        }
        if (sizes[i] != 0) {
            EXPECT_EQ(pieces[i][sizes[i] - 1], i + 1) << sizes[i];
        }
    }
    EXPECT_GE(arena.BytesReserved(), arena.BytesAllocated());
    EXPECT_GE(arena.BytesAllocated(), 5u * 1024 * 1024 + 70000 + 65536);
}

// A logic text takes its bytes from the arena open when it was made, and only then: one made
// before the arena opened and filled while it is open is still whole after it closes.
TEST(RunArena, LogicTextsKeepTheirBytesWhereTheyWereMade) {
    const std::string longLine(200, 'q');
    MLOGIC outside;
    std::size_t used = 0;
    {
        tv::RunArena arena;
        outside << longLine.c_str() << "\r\nB\r\nC\r\nD\r\nE";
        EXPECT_EQ(arena.BytesAllocated(), 0u);
        MLOGIC inside;
        inside << "X\r\n" << longLine.c_str() << kLineMarker << outside;
        used = arena.BytesAllocated();
        EXPECT_GT(used, longLine.size());
        EXPECT_EQ(Lines(inside), (std::vector<std::string>{"X", longLine, longLine, "B", "C", "D", "E"}));
    }
    EXPECT_EQ(Lines(outside), (std::vector<std::string>{longLine, "B", "C", "D", "E"}));
}

// A generation takes the blocks the one before kept, rather than fresh pages from the system;
// once they are given back there is nothing to take.
TEST(RunArena, TheNextArenaTakesTheBlockAClosedOneKept) {
    tv::RunArena::ReleaseSpares();
    constexpr std::size_t kLarge = 5 * 1024 * 1024 + 12345;  // a block of its own, larger than any made by size alone
    void* first = nullptr;
    {
        tv::RunArena arena;
        first = arena.Allocate(kLarge);
        std::memset(first, 1, kLarge);
    }
    {
        tv::RunArena arena;
        void* again = arena.Allocate(kLarge);
        EXPECT_EQ(again, first);
        EXPECT_TRUE(Aligned(again));
        std::memset(again, 2, kLarge);
        EXPECT_GE(arena.BytesReserved(), kLarge);
        // Taken, the block is the open arena's alone: a second arena open inside gets another.
        tv::RunArena inner;
        void* other = inner.Allocate(kLarge);
        EXPECT_NE(other, again);
        std::memset(other, 3, kLarge);
        EXPECT_EQ(static_cast<unsigned char*>(again)[kLarge - 1], 2);
    }
    tv::RunArena::ReleaseSpares();
}

// Objects of a kind deleted through its base, as the model's elements and translation objects.
struct Base : tv::RunAllocated {
    virtual ~Base() = default;
    char head[8] = {};
};

struct Derived : Base {
    explicit Derived(bool fail = false) {
        if (fail) throw 1;
    }
    char tail[200] = {};
};

struct FirstBase {
    explicit FirstBase(bool fail) {
        if (fail) throw 2;
    }
    virtual ~FirstBase() = default;
};

// A base before RunAllocated, as a translation object's, that may throw before it is made.
struct AfterFirstBase : FirstBase, tv::RunAllocated {
    explicit AfterFirstBase(bool fail) : FirstBase(fail) {}
    char bytes[40] = {};
};

// Where an object came from is its own: not which arena is open when it is deleted, nor what was
// deleted before it. The sanitizers report a heap piece freed as an arena one (a leak) or an
// arena piece given to the heap.
TEST(RunArena, DeleteGivesEachObjectBackWhereItCameFrom) {
    tv::RunArena arena;
    Base* heapMade = nullptr;
    {
        const tv::RunArena::Outside outside;
        heapMade = new Derived;
    }
    Base* arenaMade = new Derived;
    Base* arenaMadeToo = new Derived;
    {
        const tv::RunArena::Outside outside;
        Base* heapMadeToo = new Derived;
        delete arenaMade;  // an arena object, deleted while none is open
        delete heapMadeToo;
    }
    {
        tv::RunArena inner;
        delete heapMade;  // a heap object, deleted while an arena is open
        delete arenaMadeToo;
    }
    EXPECT_EQ(tv::RunArena::Current(), &arena);
}

// A constructor that throws gives the piece back where operator new took it from.
TEST(RunArena, AnObjectWhoseConstructorThrowsGoesBackWhereItCameFrom) {
    for (const bool inArena : {true, false}) {
        SCOPED_TRACE(inArena ? "in an arena" : "on the heap");
        tv::RunArena arena;
        std::unique_ptr<tv::RunArena::Outside> outside;
        if (!inArena) outside = std::make_unique<tv::RunArena::Outside>();
        Base* other = new Derived;  // deleted between, from the other side
        {
            std::unique_ptr<tv::RunArena::Outside> flip;
            if (inArena) flip = std::make_unique<tv::RunArena::Outside>();
            delete new Derived;
        }
        EXPECT_THROW(new Derived(true), int);
        EXPECT_THROW(new AfterFirstBase(true), int);
        delete other;
        delete new AfterFirstBase(false);
    }
}

// Only the sanitizer build poisons; elsewhere the bytes stay readable until the arena closes.
TEST(RunArenaDeathTest, ADeletedObjectIsPoisonedUnderTheSanitizer) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            tv::RunArena arena;
            Piece* piece = new Piece;
            delete piece;
            volatile char* bytes = piece->bytes;
            bytes[0] = 'x';
        },
        "use-after-poison");
#else
    GTEST_SKIP() << "built without AddressSanitizer";
#endif
}

// Deleted through its base, the whole object is refused, not the base's part only.
TEST(RunArenaDeathTest, AnObjectDeletedThroughItsBaseIsPoisonedWhole) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            tv::RunArena arena;
            Derived* object = new Derived;
            Base* base = object;
            delete base;
            volatile char* bytes = object->tail;
            bytes[sizeof object->tail - 1] = 'x';
        },
        "use-after-poison");
#else
    GTEST_SKIP() << "built without AddressSanitizer";
#endif
}

// A block kept for the next arena still refuses the pieces of the run that closed.
TEST(RunArenaDeathTest, APieceOfAClosedArenaIsPoisonedWhileItsBlockIsKept) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            tv::RunArena::ReleaseSpares();
            char* late = nullptr;
            {
                tv::RunArena arena;
                late = static_cast<char*>(arena.Allocate(64));
            }
            volatile char* bytes = late;
            bytes[0] = 'x';
        },
        "use-after-poison");
#else
    GTEST_SKIP() << "built without AddressSanitizer";
#endif
}

}  // namespace
