// <windows.h> first, as in the window code that shows these messages: its GetMessage macro must
// not hide the exceptions' own operation.
#if defined(_WIN32)
#include <windows.h>
#endif

#include "foundation/list_exceptions.h"
#include "foundation/testing/catch_list_error.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

TEST(ListExceptionsTest, EachClassGivesItsOwnTextThroughTheBase) {
    struct Case {
        // Each pointer is handed to a unique_ptr in the loop below, which deletes the derived
        // object through X_BASE; that is defined only with a virtual destructor.
        X_BASE* exception;
        const char* text;
    };
    const Case cases[] = {
        {new X_BASE, "Base Exception"},
        {new X_LIST, "List class exception"},
        {new X_LIST_OUTOFBOUNDS, "List class index out of bounds exception"},
        {new X_LIST_INVALIDELEM, "List class element was not initialized"},
        {new X_LIST_NOMEM, "List class out of memory exception"},
        {new X_LIST_OVERFLOW, "List class overflow exception"},
        {new X_LIST_DELETE, "List class error deleting element"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<X_BASE> owned(c.exception);  // deleted through the base
        EXPECT_EQ(std::string(owned->GetMessage()), c.text);
    }
}

TEST(ListExceptionsTest, CaughtByTheNearestBaseHandler) {
    std::string caughtBy;
    try {
        // Exceptions are thrown as pointers, so the handler that catches one must delete it.
        // Handlers are tried in order: X_LIST_DELETE is not a base of the thrown class, so X_LIST*
        // is the first match.
        throw new X_LIST_OUTOFBOUNDS;
    } catch (X_LIST_DELETE* x) {
        delete x;
        caughtBy = "delete";
    } catch (X_LIST* x) {
        // The text is copied into a string before the exception is deleted, so nothing read later
        // depends on the object.
        caughtBy = x->GetMessage();
        delete x;
    } catch (X_BASE* x) {
        delete x;
        caughtBy = "base";
    }
    EXPECT_EQ(caughtBy, "List class index out of bounds exception");

    try {
        throw new X_LIST_NOMEM;
    } catch (X_BASE* x) {
        caughtBy = x->GetMessage();
        delete x;
    }
    EXPECT_EQ(caughtBy, "List class out of memory exception");
}

TEST(ListExceptionsTest, CatchHelperOwnsWhatWasThrown) {
    EXPECT_EQ(tv::testing::CatchListError([] {}), nullptr);
    // A derived class counts as a match for X_LIST, but the sibling X_LIST_NOMEM does not count as
    // X_LIST_DELETE.
    EXPECT_TRUE(tv::testing::ThrowsListError<X_LIST>([] { throw new X_LIST_DELETE; }));
    EXPECT_FALSE(tv::testing::ThrowsListError<X_LIST_DELETE>([] { throw new X_LIST_NOMEM; }));
}
