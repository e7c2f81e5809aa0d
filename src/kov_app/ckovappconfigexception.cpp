// The start-up error of one configuration item: message, copies and type name.
#include "kov_app/ckovappconfigexception.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/climessage.h"

#include <utility>

namespace {

kucs::cLIMessage messageFor(const cKovAppConfig::cLoadableItem& item,
                            cKovAppConfigException::Operation operation) {
    kucs::cLIMessage message;
    if (operation == cKovAppConfigException::Configuring)
        message << "$KTR$Unable to configure module %module%!";
    else
        message << "$KTR$Unable to load module %module%!";
    message << item.fileName();
    return message;
}

} // namespace

cKovAppConfigException::cKovAppConfigException(const cKovAppConfig::cLoadableItem& item,
                                               Operation operation)
    : kstd::cRuntimeException(messageFor(item, operation), nullptr, 0), mItem(item),
      mOperation(operation), mDialog("AppConfigError.dlg") {}

cKovAppConfigException::cKovAppConfigException(const cKovAppConfigException& other)
    : kstd::cRuntimeException(other), mItem(other.mItem), mOperation(other.mOperation),
      mDialog(other.mDialog) {}

cKovAppConfigException& cKovAppConfigException::operator=(const cKovAppConfigException& other) {
    cKovAppConfigException copy(other);
    swap(copy);
    return *this;
}

cKovAppConfigException::~cKovAppConfigException() = default;

void cKovAppConfigException::swap(cKovAppConfigException& other) noexcept {
    kstd::cRuntimeException::swap(other);
    mItem.swap(other.mItem);
    std::swap(mOperation, other.mOperation);
    mDialog.swap(other.mDialog);
}

kstd::cAbstractException* cKovAppConfigException::createObject() const {
    return new cKovAppConfigException(*this);
}

kstd::cAsciiString cKovAppConfigException::typeName() const { return "cKovAppConfigException"; }

const kucs::cString* cKovAppConfigException::dialog() const { return &mDialog; }
