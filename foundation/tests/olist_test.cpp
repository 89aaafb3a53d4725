/*
 * Exercises OLIST, a growing array that stores values directly, with numbers and with CString.
 * Adding and inserting share the growth rule of ComputeListCapacity, and taking out the last value
 * frees the array. Positions out of range throw X_LIST_OUTOFBOUNDS, while a search that finds
 * nothing reports it through its result. OpenList opens up the array fields where a test has to
 * look behind the public methods.
 */
#include "foundation/olist.h"
#include "foundation/testing/catch_list_error.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/cstring.h"

using tv::testing::ThrowsListError;

namespace {

// Exposes the array fields for the checks on growth and freeing.
template <class T>
struct OpenList : OLIST<T> {
    using OLIST<T>::count;
    using OLIST<T>::capacity;
    using OLIST<T>::items;
};

template <class T>
std::vector<T> Values(const OLIST<T>& list) {
    std::vector<T> values;
    for (std::uint32_t i = 0; i < list.GetCount(); ++i) values.push_back(list.GetAt(i));
    return values;
}

template <class T>
void Fill(OLIST<T>& list, std::initializer_list<T> values) {
    for (const T& v : values) list.Add(v);
}

}  // namespace

TEST(ValueListTest, GrowsByTheListRuleAndFreesWhenEmptied) {
    OpenList<std::uint32_t> list;
    EXPECT_EQ(list.Add(7u), 0);
    EXPECT_EQ(list.capacity, ComputeListCapacity(1, 0));
    for (std::uint32_t v = 1; v < 10; ++v) list.Add(v);
    // Ten values would fill the first array of 10 slots. One slot has to stay free after an
    // insertion, so the tenth Add grows the array to 19.
    EXPECT_EQ(list.capacity, 19u);
    EXPECT_LT(list.count, list.capacity);

    while (list.GetCount() > 1) list.RemoveAt(0);
    // The values were 7, 1, 2 up to 9 and were taken from the front, so 9 is the last one left.
    EXPECT_EQ(list.RemoveAt(0), 9u);
    EXPECT_EQ(list.items, nullptr);
    EXPECT_EQ(list.capacity, 0u);
    EXPECT_EQ(list.Add(3u), 0) << "an emptied list allocates again";
    EXPECT_EQ(list.capacity, 10u);
}

TEST(ValueListTest, InsertAtShiftsAndRejectsPositionsBeyondTheEnd) {
    OLIST<std::int32_t> list;
    Fill(list, {1, 2});
    // The arguments are value first, then position.
    EXPECT_EQ(list.InsertAt(0, 0), 0);
    EXPECT_EQ(list.InsertAt(3, 3), 3) << "at count appends";
    EXPECT_EQ(Values(list), (std::vector<std::int32_t>{0, 1, 2, 3}));
    // The list has 4 values, so 4 is the largest position allowed; 5 would leave a gap and must
    // change nothing.
    EXPECT_TRUE(ThrowsListError<X_LIST_OUTOFBOUNDS>([&] { list.InsertAt(9, 5); }));
    EXPECT_EQ(list.GetCount(), 4u);
}

TEST(ValueListTest, AddingAValueOfTheListItselfSurvivesGrowth) {
    OLIST<CString> list;
    for (int i = 0; i < 9; ++i) list.Add(CString("value ") + CString(static_cast<char>('0' + i)));
    list.Add(list.GetAt(3));  // grows the array while the value is read from it
    // No growth this time, as 10 values sit in 19 slots, but the shift moves the very slot the
    // argument may refer to. The value has to survive that as well.
    list.InsertAt(list.GetAt(0), 0);
    EXPECT_EQ(list.GetAt(10), "value 3");
    EXPECT_EQ(list.GetAt(0), "value 0");
}

TEST(ValueListTest, PositionsOutOfRangeThrow) {
    OLIST<std::int32_t> list;
    EXPECT_TRUE(ThrowsListError<X_LIST_OUTOFBOUNDS>([&] { list.GetAt(0); }));
    list.Add(5);
    EXPECT_TRUE(ThrowsListError<X_LIST_OUTOFBOUNDS>([&] { list.GetAt(1); }));
    EXPECT_TRUE(ThrowsListError<X_LIST_OUTOFBOUNDS>([&] { list.RemoveAt(1); }));
    list.GetAt(0) = 6;  // a reference to the stored value
    EXPECT_EQ(list.GetAt(0), 6);
}

TEST(ValueListTest, FindAndRemoveByValue) {
    OLIST<std::int32_t> list;
    Fill(list, {5, 7, 5});
    // The second argument says which occurrence is wanted, counting from 1. The fives are at 0 and
    // 2; asking for a third or for occurrence 0 gives -1.
    EXPECT_EQ(list.Find(5, 1), 0);
    EXPECT_EQ(list.Find(5, 2), 2);
    EXPECT_EQ(list.Find(5, 3), -1);
    EXPECT_EQ(list.Find(5, 0), -1);
    EXPECT_EQ(list.Remove(7), 7);
    // For numbers the empty value is 0, which a list may also hold, so this result alone does not
    // prove that the value was absent.
    EXPECT_EQ(list.Remove(8), 0) << "an absent value gives the empty value";
    EXPECT_EQ(Values(list), (std::vector<std::int32_t>{5, 5}));

    OLIST<CString> names;
    Fill(names, {CString("Orders"), CString("orders")});
    EXPECT_EQ(names.Find("orders"), 1) << "strings compare case-sensitively";
    EXPECT_EQ(names.Remove("ORDERS"), "");
    EXPECT_EQ(names.GetCount(), 2u);
}

TEST(ValueListTest, RemoveDuplicatesKeepsTheLastOfEachValue) {
    struct Case {
        std::vector<char> before;
        std::vector<char> after;
        std::int32_t removed;
    };
    // The order of the survivors is that of their last occurrences: in c, a, c, b, a the first c
    // and the first a go, which leaves c, b, a and a count of 2.
    const Case cases[] = {
        {{'a', 'b', 'a'}, {'b', 'a'}, 1},
        {{'a', 'a', 'b', 'a'}, {'b', 'a'}, 2},
        {{'a', 'b', 'c'}, {'a', 'b', 'c'}, 0},
        {{}, {}, 0},
        {{'c', 'a', 'c', 'b', 'a'}, {'c', 'b', 'a'}, 2},
    };
    for (const Case& c : cases) {
        OLIST<CString> list;
        for (char ch : c.before) list.Add(CString(ch));
        EXPECT_EQ(list.RemoveDuplicates(), c.removed);
        std::vector<char> after;
        for (const CString& s : Values(list)) after.push_back(s[0]);
        EXPECT_EQ(after, c.after);
    }
}

TEST(ValueListTest, CopiesAreIndependent) {
    OpenList<std::uint32_t> source;
    // The type is spelled out because the int literals would otherwise deduce a different T than
    // the list does.
    Fill<std::uint32_t>(source, {1, 2, 3});
    OLIST<std::uint32_t> target;
    Fill<std::uint32_t>(target, {9});
    target = source;
    source.GetAt(0) = 100;
    EXPECT_EQ(Values(target), (std::vector<std::uint32_t>{1, 2, 3}));

    OLIST<std::uint32_t> copy(target);
    target.RemoveAll();
    EXPECT_EQ(Values(copy), (std::vector<std::uint32_t>{1, 2, 3}));

    OLIST<std::uint32_t>& alias = copy;
    copy = alias;
    EXPECT_EQ(Values(copy), (std::vector<std::uint32_t>{1, 2, 3})) << "self-assignment keeps the values";

    OpenList<std::uint32_t> emptied;
    emptied.Add(1);
    // Assigning an empty list must free the target's array, not just set its count to 0.
    emptied = OpenList<std::uint32_t>();
    EXPECT_EQ(emptied.items, nullptr);
    EXPECT_EQ(emptied.GetCount(), 0u);
}
