// The layout templates of the hex view: for each organization ("8bit", "16bitLE", "jedec1")
// the prototype presenters of its four areas and the spacing metrics.
#pragma once

#include "kov_core/std/tautoptr.h"

class cDataPresenter;
class cDataViewContext;

/// The spacing of a layout, in pixels.
struct cDataViewMetrics {
    int topMargin = 4;      ///< y of the header row
    int bottomReserve = 20; ///< height kept free below the rows
    int headerGap = 5;      ///< between the header row and the first data row
    int leftMargin = 5;     ///< x of the address column
    int addressGap = 5;     ///< between the address column and the data area
    int columnSpacing = 3;  ///< between cells and between header columns
    int textGap = 10;       ///< reserved between the data area and the text column
    int rightMargin = 25;
    int rowSpacing = 1; ///< between rows
};

/// A template: owns one prototype presenter per area (data cells, row addresses, column
/// headers, text rows; each may be missing), all made at (0, 0) over the context, which it
/// borrows. The dynamic flag (always 1) rounds the column count down to a power of two.
class cAbstractDataViewLayout {
public:
    explicit cAbstractDataViewLayout(cDataViewContext& context) noexcept;
    cAbstractDataViewLayout(const cAbstractDataViewLayout&) = delete;
    cAbstractDataViewLayout& operator=(const cAbstractDataViewLayout&) = delete;
    virtual ~cAbstractDataViewLayout();

    /// "8bit", "16bitLE" or "jedec1".
    [[nodiscard]] virtual const char* name() const = 0;

    [[nodiscard]] cDataViewContext& context() const noexcept { return mContext; }
    [[nodiscard]] int dynamic() const noexcept { return miDynamic; }
    [[nodiscard]] const cDataViewMetrics& metrics() const noexcept { return mMetrics; }
    /// The prototypes, or null.
    [[nodiscard]] cDataPresenter* dataPrototype() const noexcept { return mData.get(); }
    [[nodiscard]] cDataPresenter* addressPrototype() const noexcept { return mAddress.get(); }
    [[nodiscard]] cDataPresenter* headerPrototype() const noexcept { return mHeader.get(); }
    [[nodiscard]] cDataPresenter* textPrototype() const noexcept { return mText.get(); }

protected:
    /// Sets the prototypes (taking ownership); an empty pointer leaves the area out.
    void setPrototypes(kstd::tAutoPtr<cDataPresenter> data, kstd::tAutoPtr<cDataPresenter> address,
                       kstd::tAutoPtr<cDataPresenter> header, kstd::tAutoPtr<cDataPresenter> text);

private:
    cDataViewContext& mContext;
    int miDynamic = 1;
    cDataViewMetrics mMetrics;
    kstd::tAutoPtr<cDataPresenter> mData;
    kstd::tAutoPtr<cDataPresenter> mAddress;
    kstd::tAutoPtr<cDataPresenter> mHeader;
    kstd::tAutoPtr<cDataPresenter> mText;
};

/// Bytes: row addresses, two-digit headers, two-digit cells and the text column.
class cDataViewLayoutHex8 : public cAbstractDataViewLayout {
public:
    explicit cDataViewLayoutHex8(cDataViewContext& context);
    const char* name() const override;
};

/// Little-endian 16-bit words: row addresses, four-digit headers and cells, the text column.
class cDataViewLayoutHex16LE : public cAbstractDataViewLayout {
public:
    explicit cDataViewLayoutHex16LE(cDataViewContext& context);
    const char* name() const override;
};

/// JEDEC fuses, four per cell: row addresses, two-digit headers, no text column.
class cDataViewLayoutJedec1 : public cAbstractDataViewLayout {
public:
    explicit cDataViewLayoutJedec1(cDataViewContext& context);
    const char* name() const override;
};
