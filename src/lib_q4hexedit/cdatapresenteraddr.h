// The address presenters of the hex view: the row addresses on the left and the column
// headers on top.
#pragma once

#include "lib_q4hexedit/cdatapresenter.h"

/// Base of the address presenters: keeps from binding the layout's cell bytes, the address
/// scale, the column index and the column count. Shows the number of its first cell (start /
/// cell bytes * scale), not the byte address. Holds no cursor: cellBytes() is 0, and
/// inBuffer() uses the kept cell bytes.
class cDataPresenterAddrViewContent : public cDataPresenter {
public:
    using cDataPresenter::cDataPresenter;

    void bind(cAbstractVM* buffer, std::uint32_t start, std::uint32_t last, std::uint32_t cellBytes,
              std::uint32_t addressScale, std::uint32_t index, std::uint32_t columns) override;
    void unbind() override;
    std::uint32_t value() override;
    /// 0.
    std::uint32_t cellBytes() const override;
    bool inBuffer(std::uint32_t address) const override;

protected:
    [[nodiscard]] std::uint32_t keptIndex() const noexcept { return miIndex; }

private:
    std::uint32_t miKeptCellBytes = 0;
    std::uint32_t miScale = 0;
    std::uint32_t miIndex = 0;
    std::uint32_t miColumns = 0;
};

/// The row address: eight digits, kind 1.
class cDataPresenterAddr32 : public cDataPresenterAddrViewContent {
public:
    cDataPresenterAddr32(int x, int y, cDataViewContext* context) noexcept;
    kstd::tAutoPtr<cDataPresenter> clone(int x, int y) const override;
    int kind() const override;
};

/// The column header of the 16-bit organization: four digits of the column index, kind 1.
class cDataPresenterRelAddr16 : public cDataPresenterAddr32 {
public:
    cDataPresenterRelAddr16(int x, int y, cDataViewContext* context) noexcept;
    kstd::tAutoPtr<cDataPresenter> clone(int x, int y) const override;
    std::uint32_t value() override;
};

/// The column header of the byte organizations: two digits of the column index, kind 2.
class cDataPresenterRelAddr8 : public cDataPresenterAddr32 {
public:
    cDataPresenterRelAddr8(int x, int y, cDataViewContext* context) noexcept;
    kstd::tAutoPtr<cDataPresenter> clone(int x, int y) const override;
    int kind() const override;
    std::uint32_t value() override;
};
