// The reminders box over a real store in a temporary folder, opened and reopened as the
// app and the reminder run do.
#pragma once

#include "../support/store_test_support.h"
#include "reminders/reminder_book.h"

#include <memory>

namespace kestova::testing {

class RemindersFixture : public storage::testing::StoreFixture {
protected:
    ReminderBook &openBook()
    {
        book_.reset();
        box_ = StoreFixture::open(storage::FileLayer::system(), ReminderBook::boxName);
        EXPECT_NE(box_, nullptr);
        book_ = std::make_unique<ReminderBook>(*box_);
        return *book_;
    }
    // Lets every queued write reach the file, closes and opens the box again.
    ReminderBook &reopenBook()
    {
        book_.reset();
        storage::testing::settle(box_->close());
        store_.reset();
        return openBook();
    }

    storage::Box *box_ = nullptr;
    std::unique_ptr<ReminderBook> book_;
};

} // namespace kestova::testing
