/*
 * Exercises the pointer lists: RLIST, which only refers to its elements, and PLIST, which owns and
 * deletes them. Probe elements write their id to the fixture's log when destroyed and count how
 * many are alive, so a test can check which elements were deleted, in what order and how often.
 * Probes can also be told to throw when copied or deleted, which shows what state a list is left
 * in after a failure. The growth rule that the lists share is tested first, on its own.
 */
#include "foundation/plist.h"
#include "foundation/testing/catch_list_error.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using tv::testing::CatchListError;
using tv::testing::ThrowsListError;

namespace {

// An element that records its own deletion, and can be told to fail when copied or deleted.
struct Probe {
    std::vector<int>* log;
    int id;
    bool failOnDelete = false;
    bool failWithListError = false;  // fails on delete by throwing a list exception, by pointer
    bool failOnCopy = false;
    // Counts constructions minus destructions over all probes. SetUp resets it, so one failing
    // test does not spoil the next.
    static inline int live = 0;

    Probe(std::vector<int>* deletions, int ident) : log(deletions), id(ident) { ++live; }
    Probe(const Probe& other) : log(other.log), id(other.id) {
        // Throws before the count goes up, because no destructor runs for an object whose
        // constructor failed. The failure flags are not copied, so a copy that does get made
        // behaves normally.
        if (other.failOnCopy) throw std::runtime_error("copy failed");
        ++live;
    }
    // Destructors are noexcept by default, and a throw would then end the program. The count and
    // the log are updated before the throw, so a failed deletion still counts as one deletion.
    ~Probe() noexcept(false) {
        --live;
        log->push_back(id);
        if (failOnDelete) throw std::runtime_error("delete failed");
        if (failWithListError) throw new X_LIST_NOMEM;
    }
};

class PointerListTest : public ::testing::Test {
protected:
    void SetUp() override { Probe::live = 0; }
    // Runs after the locals of the test body are gone, so the lists have deleted their elements by
    // now. A leak leaves the count above 0, a double deletion below.
    void TearDown() override { EXPECT_EQ(Probe::live, 0) << "elements leaked or deleted twice"; }

    Probe* Make(int id) { return new Probe(&deleted, id); }
    void Fill(PLIST<Probe>& list, std::initializer_list<int> ids) {
        for (int id : ids) list.Add(Make(id));
    }
    static std::vector<int> Ids(const RLIST<Probe>& list) {
        std::vector<int> ids;
        for (std::uint32_t i = 0; i < list.GetCount(); ++i) ids.push_back(list.GetAt(i)->id);
        return ids;
    }

    // Probes hold a pointer to this log and write to it while dying, so it must outlive them; as a
    // fixture member it outlives the lists in a test body.
    std::vector<int> deleted;
};

}  // namespace

TEST(ComputeListCapacityTest, GrowthRule) {
    struct Case {
        std::uint32_t needed;
        std::uint32_t expected;
    };
    // The rows fit needed + 1 plus the larger of 8 and a tenth of needed + 1, rounded down: 10
    // gives 11 + 8 = 19, 89 gives 90 + 9 = 99, and 999 gives 1000 + 100 = 1100.
    const Case cases[] = {
        {0, 9},    {1, 10},    {10, 19},  {89, 99},
        {99, 110}, {999, 1100},
        // m * 10 no longer fits in 32 bits here; the tenth must still be right.
        {1000000000u, 1100000001u},
        // The result is capped at the largest 32-bit value.
        {0xFFFFFFFEu, 0xFFFFFFFFu},
        {4000000000u, 0xFFFFFFFFu},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ComputeListCapacity(c.needed, 0), c.expected) << "needed " << c.needed;
        EXPECT_EQ(ComputeListCapacity(c.needed, 5000), c.expected) << "capacity must not matter";
    }
    // For the largest value even the one spare slot no longer fits in 32 bits, so this throws
    // where the row before it is merely capped.
    EXPECT_TRUE(ThrowsListError<X_LIST_OVERFLOW>([] { ComputeListCapacity(0xFFFFFFFFu, 0); }));
}

TEST(ComputeListCapacityTest, SuccessiveAddsGrowAsExpected) {
    RLIST<int> list;
    int value = 0;
    std::vector<std::uint32_t> seen;
    for (int i = 0; i < 120; ++i) {
        list.Add(&value);
        if (seen.empty() || seen.back() != list.capacity) seen.push_back(list.capacity);
        EXPECT_LT(list.count, list.capacity) << "an insertion leaves a free slot";
    }
    // The array grows when an insertion would use the last free slot. The step is 9 up to a
    // capacity of 91; there 92 + 9 gives 101, and from then on the steps get larger.
    const std::vector<std::uint32_t> expected = {10, 19, 28, 37, 46, 55, 64, 73, 82, 91, 101, 112, 124};
    EXPECT_EQ(seen, expected);
}

TEST_F(PointerListTest, AddAndInsertAt) {
    RLIST<Probe> list;
    EXPECT_EQ(list.Add(nullptr), -1);
    EXPECT_EQ(list.items, nullptr) << "a null pointer allocates nothing";
    EXPECT_EQ(list.InsertAt(nullptr, 0), -1);

    PLIST<Probe> owner;
    Probe* a = Make(1);
    Probe* b = Make(2);
    owner.Add(a);
    owner.Add(b);
    // The referring list takes the same pointers and the owner alone deletes them, so it does no
    // harm that the list ends up holding one probe twice.
    for (std::uint32_t i = 0; i < owner.GetCount(); ++i) list.Add(owner.GetAt(i));
    EXPECT_EQ(list.capacity, 10u);

    Probe* p = Make(3);
    owner.Add(p);
    EXPECT_EQ(list.InsertAt(p, 0), 0);
    EXPECT_EQ(Ids(list), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(list.InsertAt(p, list.GetCount()), 3) << "inserting at count appends";
    EXPECT_EQ(Ids(list), (std::vector<int>{3, 1, 2, 3}));
}

TEST_F(PointerListTest, InsertAtBeyondCountThrowsAndChangesNothing) {
    PLIST<Probe> list;
    Fill(list, {1, 2});
    Probe* extra = Make(9);
    EXPECT_TRUE(ThrowsListError<X_LIST_OUTOFBOUNDS>([&] { list.InsertAt(extra, 3); }));
    // The largest position catches a range check that adds 1 before comparing and wraps to 0.
    EXPECT_TRUE(ThrowsListError<X_LIST_OUTOFBOUNDS>([&] { list.InsertAt(extra, 0xFFFFFFFFu); }));
    EXPECT_EQ(Ids(list), (std::vector<int>{1, 2}));
    EXPECT_EQ(list.capacity, 10u);
    // The failed insertions did not take ownership, so the probe is still the caller's to delete.
    delete extra;

    RLIST<Probe> empty;
    Probe local(&deleted, 0);
    // The position is checked before any memory is allocated, so the empty list keeps its null
    // array.
    EXPECT_TRUE(ThrowsListError<X_LIST_OUTOFBOUNDS>([&] { empty.InsertAt(&local, 1); }));
    EXPECT_EQ(empty.items, nullptr);
}

TEST_F(PointerListTest, TenInsertionsAtFrontReverseTheOrderAndGrowAtTheTenth) {
    PLIST<Probe> list;
    for (int id = 0; id < 10; ++id) {
        list.InsertAt(Make(id), 0);
        // Nine elements fit in 10 slots with one to spare; the tenth would use up the spare slot,
        // so the capacity goes to 19.
        EXPECT_EQ(list.capacity, id < 9 ? 10u : 19u) << "after insertion " << id;
    }
    EXPECT_EQ(Ids(list), (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
}

TEST_F(PointerListTest, PositionsOutOfRangeThrowAndDeleteNothing) {
    PLIST<Probe> list;
    Fill(list, {1, 2, 3});
    EXPECT_EQ(list.GetAt(2)->id, 3);
    EXPECT_TRUE(ThrowsListError<X_LIST_OUTOFBOUNDS>([&] { list.GetAt(3); }));
    EXPECT_TRUE(ThrowsListError<X_LIST_OUTOFBOUNDS>([&] { list.RemoveAt(3); }));
    EXPECT_TRUE(ThrowsListError<X_LIST_OUTOFBOUNDS>([&] { list.DeleteAt(3); }));
    EXPECT_TRUE(deleted.empty());
    EXPECT_EQ(Ids(list), (std::vector<int>{1, 2, 3}));

    RLIST<Probe> empty;
    EXPECT_TRUE(ThrowsListError<X_LIST_OUTOFBOUNDS>([&] { empty.GetAt(0); }));
}

TEST_F(PointerListTest, NullSlotIsReportedAsUninitialised) {
    RLIST<Probe> list;
    Probe local(&deleted, 1);
    list.Add(&local);
    // Add refuses null pointers, so the slot has to be cleared directly to reach this check.
    list.items[0] = nullptr;
    EXPECT_TRUE(ThrowsListError<X_LIST_INVALIDELEM>([&] { list.GetAt(0); }));
}

TEST_F(PointerListTest, RemovingTheLastElementFreesTheArrayButKeepsTheElement) {
    PLIST<Probe> list;
    Probe* only = Make(1);
    list.Add(only);
    EXPECT_EQ(list.RemoveAt(0), only);
    EXPECT_EQ(list.count, 0u);
    EXPECT_EQ(list.capacity, 0u);
    EXPECT_EQ(list.items, nullptr);
    EXPECT_TRUE(deleted.empty()) << "an element taken out belongs to the caller";
    delete only;
}

TEST_F(PointerListTest, FindComparesIdentity) {
    PLIST<Probe> owner;
    Fill(owner, {0, 1, 2, 3});
    Probe* p = owner.GetAt(2);
    Probe twin(&deleted, 2);  // equal id, different object
    RLIST<Probe> list;
    // The list is 0, 1, p, 3, twin, p. Find compares pointers, so the second p is at 5 and the
    // twin at 4 is passed over.
    for (Probe* e : {owner.GetAt(0), owner.GetAt(1), p, owner.GetAt(3), &twin, p}) list.Add(e);

    struct Case {
        std::int32_t n;
        std::int32_t expected;
    };
    for (const Case& c : {Case{1, 2}, Case{2, 5}, Case{3, -1}, Case{0, -1}, Case{-1, -1}}) {
        EXPECT_EQ(list.Find(p, c.n), c.expected) << "n = " << c.n;
    }
    EXPECT_EQ(list.Find(nullptr), -1);

    // Takes out the occurrence at 5 and leaves the one at 2; a later search for a second p then
    // finds nothing.
    EXPECT_EQ(list.Remove(p, 2), p);
    EXPECT_EQ(list.GetCount(), 5u);
    EXPECT_EQ(list.Find(p, 2), -1);
    Probe stranger(&deleted, 7);
    EXPECT_EQ(list.Remove(&stranger), nullptr);
    EXPECT_EQ(list.GetCount(), 5u);
}

TEST_F(PointerListTest, OwningListDeletesEachElementOnce) {
    {
        PLIST<Probe> list;
        Fill(list, {1, 2, 3});
    }
    EXPECT_EQ(deleted, (std::vector<int>{1, 2, 3}));

    deleted.clear();
    PLIST<Probe> owner;
    Fill(owner, {4, 5});
    {
        RLIST<Probe> view;
        view.Add(owner.GetAt(0));
        view.Add(owner.GetAt(1));
    }
    EXPECT_TRUE(deleted.empty()) << "a referring list deletes nothing";

    owner.DeleteAt(0);
    EXPECT_EQ(deleted, (std::vector<int>{4}));
    Probe stranger(&deleted, 6);
    // An element that is not in the list is neither deleted nor an error. Deleting the stranger
    // here would be fatal, as it lives on the stack.
    owner.Delete(&stranger);
    EXPECT_EQ(owner.GetCount(), 1u);
    owner.Delete(owner.GetAt(0));
    EXPECT_EQ(deleted, (std::vector<int>{4, 5}));
    EXPECT_EQ(owner.items, nullptr);
}

TEST_F(PointerListTest, EmptyingAnOwningListThroughItsBaseDeletesTheElements) {
    PLIST<Probe> list;
    Fill(list, {1, 2});
    RLIST<Probe>& base = list;
    // RLIST itself would only forget the pointers. The call has to reach the owning list's
    // behaviour through the base reference, or the elements would leak.
    base.RemoveAll();
    EXPECT_EQ(deleted, (std::vector<int>{1, 2}));
    EXPECT_EQ(list.capacity, 0u);
}

TEST_F(PointerListTest, CopyConstructorMakesNewElementsWithoutSpareSlot) {
    PLIST<Probe> source;
    Fill(source, {1, 2, 3});
    PLIST<Probe> copy(source);
    EXPECT_EQ(Ids(copy), (std::vector<int>{1, 2, 3}));
    // A copy gets exactly as many slots as it has elements, with none to spare. The next Add
    // therefore has to grow it: 4 elements need 5 + 8 = 13 slots.
    EXPECT_EQ(copy.capacity, 3u);
    for (std::uint32_t i = 0; i < 3; ++i) EXPECT_NE(copy.GetAt(i), source.GetAt(i));
    copy.Add(Make(4));
    EXPECT_EQ(copy.capacity, 13u);
    EXPECT_EQ(source.GetCount(), 3u);

    PLIST<Probe> empty;
    PLIST<Probe> emptyCopy(empty);
    EXPECT_EQ(emptyCopy.items, nullptr);
    EXPECT_EQ(emptyCopy.capacity, 0u);
}

TEST_F(PointerListTest, AssignmentReplacesElementsAndTakesTheSourceCapacity) {
    PLIST<Probe> source;
    Fill(source, {1, 2});
    PLIST<Probe> target;
    Fill(target, {10, 11, 12, 13, 14});
    target = source;
    EXPECT_EQ(deleted, (std::vector<int>{10, 11, 12, 13, 14}));
    EXPECT_EQ(Ids(target), (std::vector<int>{1, 2}));
    // Unlike the copy constructor, assignment takes over the source's capacity, 10 here for two
    // elements.
    EXPECT_EQ(target.capacity, source.capacity);
    EXPECT_NE(target.GetAt(0), source.GetAt(0));

    PLIST<Probe> empty;
    target = empty;
    EXPECT_EQ(target.items, nullptr);
    EXPECT_EQ(target.GetCount(), 0u);
}

TEST_F(PointerListTest, SelfAssignmentKeepsTheElements) {
    PLIST<Probe> list;
    Fill(list, {1, 2, 3});
    Probe* first = list.GetAt(0);
    PLIST<Probe>& alias = list;
    // Assignment that deleted the old elements first would lose them here, so the same pointers
    // must still be in place and nothing may be logged.
    list = alias;
    EXPECT_TRUE(deleted.empty());
    EXPECT_EQ(list.GetAt(0), first);
    EXPECT_EQ(Ids(list), (std::vector<int>{1, 2, 3}));
}

TEST_F(PointerListTest, FailedCopyLeavesNoHalfMadeElements) {
    PLIST<Probe> source;
    Fill(source, {1, 2, 3});
    source.GetAt(1)->failOnCopy = true;

    EXPECT_THROW(PLIST<Probe> copy(source), std::runtime_error);
    // The copy of element 1 succeeds and that of element 2 throws. The list under construction
    // never gets a destructor call, so its constructor must clean up the finished copy itself.
    EXPECT_EQ(deleted, (std::vector<int>{1})) << "the one copy made is deleted again";

    deleted.clear();
    PLIST<Probe> target;
    Fill(target, {7, 8});
    EXPECT_THROW(target = source, std::runtime_error);
    // The old elements 7 and 8 survive because they are deleted only after every copy has been
    // made.
    EXPECT_EQ(Ids(target), (std::vector<int>{7, 8})) << "a failed assignment leaves the list as it was";
    EXPECT_EQ(deleted, (std::vector<int>{1}));
    source.GetAt(1)->failOnCopy = false;
}

TEST_F(PointerListTest, FailingDeletionThrowsAndNeverDeletesTwice) {
    PLIST<Probe> list;
    Fill(list, {1, 2, 3, 4});
    list.GetAt(1)->failOnDelete = true;

    std::unique_ptr<X_BASE> failure = CatchListError([&] { list.DeleteAll(); });
    // The probe threw a std::runtime_error; the list turns it into its own X_LIST_DELETE for the
    // caller.
    ASSERT_NE(dynamic_cast<X_LIST_DELETE*>(failure.get()), nullptr);
    EXPECT_EQ(deleted, (std::vector<int>{1, 2})) << "later elements are not deleted";
    // Element 2 has left the list although its deletion failed. Were it still there, the next
    // DeleteAll would delete it a second time.
    EXPECT_EQ(Ids(list), (std::vector<int>{3, 4})) << "the list keeps what is left";

    list.DeleteAll();
    EXPECT_EQ(deleted, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(list.items, nullptr);
}

TEST_F(PointerListTest, DestructorSwallowsAFailingDeletionAndDeletesTheRest) {
    {
        PLIST<Probe> list;
        Fill(list, {1, 2, 3});
        // Unlike DeleteAll, the destructor may not let an exception out, so it has to carry on
        // past the failure at the first element and still delete the other two.
        list.GetAt(0)->failOnDelete = true;
        list.GetAt(2)->failWithListError = true;  // must not leak under the sanitizers
    }
    EXPECT_EQ(deleted, (std::vector<int>{1, 2, 3}));
}

TEST_F(PointerListTest, AddCopyStoresANewEqualElement) {
    PLIST<Probe> list;
    Probe original(&deleted, 5);
    // The list owns only the new copy; the original is a local that dies with the test body.
    list.AddCopy(original);
    ASSERT_EQ(list.GetCount(), 1u);
    EXPECT_NE(list.GetAt(0), &original);
    EXPECT_EQ(list.GetAt(0)->id, 5);
}
