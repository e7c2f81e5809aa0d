// cLoggerItem: the record of one row of the message view; cLoggerTreeItem: the tree row that
// holds it.
#pragma once

#include "kov_core/std/cdatetime.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"
#include "lib_logger/cloggermsgformat.h"

#include <QTreeWidgetItem>

namespace kq4msgpane {

/// Value class; copies are deep (the message and texts are copied).
class cLoggerItem {
public:
    cLoggerItem();
    cLoggerItem(const cLoggerItem& other) = default;
    cLoggerItem& operator=(cLoggerItem other) {
        swap(other);
        return *this;
    }
    ~cLoggerItem() = default;
    void swap(cLoggerItem& other);

    kucs::cLIMessage message;
    cLoggerMsgFormat::eLogLevel level = cLoggerMsgFormat::llMessage;
    kstd::cDateTime arrivalTime;
    /// Records carry none: always midnight, 1970-01-01 UTC.
    kstd::cDateTime targetTime;
    unsigned int lineNumber = 0;
    kucs::cString fileName;
    unsigned int runningNumber = 0;
    unsigned int indentationLevel = 0;
    kucs::cString source;
};

/// A row of the message view (item type 5, by which the view knows its own rows). Owned by
/// its Qt parent row or tree.
class cLoggerTreeItem : public QTreeWidgetItem {
public:
    static constexpr int cItemType = 5;

    explicit cLoggerTreeItem(const cLoggerItem& record)
        : QTreeWidgetItem(cItemType), mRecord(record) {}

    [[nodiscard]] const cLoggerItem& record() const noexcept { return mRecord; }
    [[nodiscard]] cLoggerItem& record() noexcept { return mRecord; }

private:
    cLoggerItem mRecord;
};

} // namespace kq4msgpane
