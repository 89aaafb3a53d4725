/*
 * Tests the value-based searching of FPLIST, where Find, Remove, Delete and RemoveDuplicates go by
 * the elements' IsEqual and not by their addresses. Elements share a key but differ in tag, and
 * each destructor writes its tag to a vector, so a test can tell which of several equal elements
 * went and in what order.
 */
#include "foundation/fplist.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Equal by key; the tag tells equal elements apart. Deletions are recorded by tag.
struct Keyed {
    int key;
    int tag;
    // Copies of an element carry the same pointer, so they report to the same vector, which must
    // outlive every Keyed, probes on the stack included.
    std::vector<int>* deleted;
    ~Keyed() { deleted->push_back(tag); }
    bool IsEqual(const Keyed& other) const { return key == other.key; }
};

// The same, for an element class that takes the other element by pointer.
struct KeyedByPointer {
    int key;
    bool IsEqual(const KeyedByPointer* other) const { return key == other->key; }
};

class FindListTest : public ::testing::Test {
protected:
    Keyed* Add(int key, int tag) {
        // The list owns the element; the returned pointer serves as a search key only until the
        // list deletes it.
        Keyed* e = new Keyed{key, tag, &deleted};
        list.Add(e);
        return e;
    }
    std::vector<int> Tags() const {
        std::vector<int> tags;
        for (std::uint32_t i = 0; i < list.GetCount(); ++i) tags.push_back(list.GetAt(i)->tag);
        return tags;
    }
    // Declared before the list so that it is destroyed after it: the list's destructor deletes the
    // remaining elements, and they still write here.
    std::vector<int> deleted;
    FPLIST<Keyed> list;
};

}  // namespace

TEST_F(FindListTest, FindMatchesByValue) {
    Keyed* a1 = Add(1, 10);
    Add(2, 20);
    Add(1, 11);
    Keyed probe{2, 99, &deleted};
    EXPECT_EQ(list.Find(&probe), 1) << "an equal element that is not in the list is found";
    EXPECT_EQ(list.Find(a1, 1), 0);
    EXPECT_EQ(list.Find(a1, 2), 2) << "the second equal, though the first is the very element";
    EXPECT_EQ(list.Find(a1, 3), -1);
    EXPECT_EQ(list.Find(a1, 0), -1);
    EXPECT_EQ(list.Find(nullptr), -1);
    deleted.clear();
}

TEST_F(FindListTest, RemoveAndDeleteTakeTheFirstEqualElement) {
    Add(1, 10);
    Add(2, 20);
    Keyed* a2 = Add(1, 11);
    list.Delete(a2);  // deletes the first element equal to it, which is not a2
    EXPECT_EQ(deleted, (std::vector<int>{10}));
    EXPECT_EQ(Tags(), (std::vector<int>{20, 11}));
    Keyed stranger{3, 30, &deleted};
    EXPECT_EQ(list.Remove(&stranger), nullptr);
    EXPECT_EQ(Tags(), (std::vector<int>{20, 11}));
    deleted.clear();
}

TEST_F(FindListTest, RemoveDuplicatesDeletesAllButTheLastOfEachValue) {
    Add(1, 10);
    Add(2, 20);
    Add(1, 11);
    Add(3, 30);
    Add(2, 21);
    Add(1, 12);
    // Slot 0 (tag 10) has a later equal and goes, then 20 because of 21, then 11 because of 12;
    // 30, 21 and 12 have no equal after them and stay in order.
    EXPECT_EQ(list.RemoveDuplicates(), 3);
    EXPECT_EQ(deleted, (std::vector<int>{10, 20, 11}));
    EXPECT_EQ(Tags(), (std::vector<int>{30, 21, 12}));

    EXPECT_EQ(list.RemoveDuplicates(), 0) << "nothing left to remove";
    EXPECT_EQ(Tags(), (std::vector<int>{30, 21, 12}));
}

TEST_F(FindListTest, CopyIsDeepAndKeepsTheOrder) {
    Add(1, 10);
    Add(2, 20);
    {
        // The inner block ends the copy's life while the original still lives, so tags recorded by
        // then come from the copied elements alone.
        FPLIST<Keyed> copy(list);
        ASSERT_EQ(copy.GetCount(), 2u);
        EXPECT_NE(copy.GetAt(0), list.GetAt(0));
        EXPECT_EQ(copy.GetAt(1)->tag, 20);
    }
    EXPECT_EQ(deleted, (std::vector<int>{10, 20})) << "the copy deleted its own elements";
    EXPECT_EQ(list.GetCount(), 2u);
}

TEST(FindListElementTest, ElementsMayCompareByPointer) {
    FPLIST<KeyedByPointer> list;
    list.Add(new KeyedByPointer{4});
    list.Add(new KeyedByPointer{5});
    KeyedByPointer probe{5};
    EXPECT_EQ(list.Find(&probe), 1);
}
