// The address presenters: row addresses and column headers.
#include "lib_q4hexedit/cdatapresenteraddr.h"

void cDataPresenterAddrViewContent::bind(cAbstractVM* buffer, std::uint32_t start,
                                         std::uint32_t last, std::uint32_t cellBytes,
                                         std::uint32_t addressScale, std::uint32_t index,
                                         std::uint32_t columns) {
    cDataPresenter::bind(buffer, start, last, cellBytes, addressScale, index, columns);
    miKeptCellBytes = cellBytes;
    miScale = addressScale;
    miIndex = index;
    miColumns = columns;
}

void cDataPresenterAddrViewContent::unbind() {
    cDataPresenter::unbind();
    miKeptCellBytes = 0;
    miScale = 0;
    miIndex = 0;
    miColumns = 0;
}

std::uint32_t cDataPresenterAddrViewContent::value() {
    if (miKeptCellBytes == 0)
        return 0;
    return start() / miKeptCellBytes * miScale;
}

std::uint32_t cDataPresenterAddrViewContent::cellBytes() const { return 0; }

bool cDataPresenterAddrViewContent::inBuffer(std::uint32_t address) const {
    return buffer() != nullptr && isBound() &&
           std::uint64_t{last()} + 1 >= std::uint64_t{address} + miKeptCellBytes;
}

cDataPresenterAddr32::cDataPresenterAddr32(int x, int y, cDataViewContext* context) noexcept
    : cDataPresenterAddrViewContent(x, y, context) {
    setDigits(8);
}

kstd::tAutoPtr<cDataPresenter> cDataPresenterAddr32::clone(int x, int y) const {
    return kstd::tAutoPtr<cDataPresenter>(new cDataPresenterAddr32(x, y, context()));
}

int cDataPresenterAddr32::kind() const { return RowAddress; }

cDataPresenterRelAddr16::cDataPresenterRelAddr16(int x, int y, cDataViewContext* context) noexcept
    : cDataPresenterAddr32(x, y, context) {
    setDigits(4);
}

kstd::tAutoPtr<cDataPresenter> cDataPresenterRelAddr16::clone(int x, int y) const {
    return kstd::tAutoPtr<cDataPresenter>(new cDataPresenterRelAddr16(x, y, context()));
}

std::uint32_t cDataPresenterRelAddr16::value() { return keptIndex(); }

cDataPresenterRelAddr8::cDataPresenterRelAddr8(int x, int y, cDataViewContext* context) noexcept
    : cDataPresenterAddr32(x, y, context) {
    setDigits(2);
}

kstd::tAutoPtr<cDataPresenter> cDataPresenterRelAddr8::clone(int x, int y) const {
    return kstd::tAutoPtr<cDataPresenter>(new cDataPresenterRelAddr8(x, y, context()));
}

int cDataPresenterRelAddr8::kind() const { return ColumnHeader; }

std::uint32_t cDataPresenterRelAddr8::value() { return keptIndex(); }
