// The layout-parameter dialog: filling the controls and reading the parameter back.
#include "kovqt4components/src/q4kmvdialogeditor/qkmvdialogparameterdlg/cqlayoutparamdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <algorithm>

namespace {

/// Raises the loading counter while the controls are filled.
class cLayoutDlgLoading {
public:
    explicit cLayoutDlgLoading(unsigned int& counter) noexcept : mCounter(counter) { ++mCounter; }
    cLayoutDlgLoading(const cLayoutDlgLoading&) = delete;
    cLayoutDlgLoading& operator=(const cLayoutDlgLoading&) = delete;
    ~cLayoutDlgLoading() { --mCounter; }

private:
    unsigned int& mCounter;
};

/// An unsigned stored value as a spin box value; the box limits it further.
int spinValueOf(std::uint32_t value) {
    return static_cast<int>(std::min<std::uint32_t>(value, 0x7fffffffU));
}

} // namespace

cQLayoutParamDialog::cQLayoutParamDialog(QWidget* parent, const kmva::cDVLayoutParameter& parameter)
    : QDialog(parent) {
    mUi.setupUi(*this);
    QMetaObject::connectSlotsByName(this);
    const auto changedInt = qOverload<int>(&cQLayoutParamDialog::uiChanged);
    const auto changedBool = qOverload<bool>(&cQLayoutParamDialog::uiChanged);
    connect(mUi.mpCbLayout, &QComboBox::currentIndexChanged, this, changedInt);
    connect(mUi.mpCbSetMinimum, &QCheckBox::toggled, this, changedBool);
    connect(mUi.mpCbSetMaximum, &QCheckBox::toggled, this, changedBool);
    connect(mUi.mpSbMinimum, &QSpinBox::valueChanged, this, changedInt);
    connect(mUi.mpSbMaximum, &QSpinBox::valueChanged, this, changedInt);
    connect(mUi.mpSbMultiply, &QSpinBox::valueChanged, this, changedInt);
    connect(mUi.mpBtOk, &QPushButton::clicked, this, &cQLayoutParamDialog::uiAccept);
    connect(mUi.mpBtCancel, &QPushButton::clicked, this, &cQLayoutParamDialog::uiReject);
    mUi.mpSbMultiply->setRange(cMultiplyMin, cMultiplyMax);
    mUi.mpSbMinimum->setMaximum(cSizeLimit);
    mUi.mpSbMaximum->setMaximum(cSizeLimit);
    setLayoutParameter(parameter);
}

cQLayoutParamDialog::~cQLayoutParamDialog() = default;

void cQLayoutParamDialog::setLayoutParameter(const kmva::cDVLayoutParameter& parameter) {
    const cLayoutDlgLoading loading(mLoading);
    mUi.mpCbSetMinimum->setChecked(parameter.hasMinimum());
    mUi.mpCbSetMaximum->setChecked(parameter.hasMaximum());
    mUi.mpSbMinimum->setEnabled(parameter.hasMinimum());
    mUi.mpSbMaximum->setEnabled(parameter.hasMaximum());
    mUi.mpSbMinimum->setValue(parameter.hasMinimum() ? spinValueOf(parameter.minimum()) : 10);
    mUi.mpSbMaximum->setValue(parameter.hasMaximum() ? spinValueOf(parameter.maximum()) : 128);
    mUi.mpSbMultiply->setValue(spinValueOf(parameter.multiply()));
    mUi.mpCbLayout->setCurrentIndex(0);
    const auto mode = static_cast<std::int32_t>(parameter.mode());
    if (mode >= kmva::cDVLayoutParameter::Default && mode <= kmva::cDVLayoutParameter::Fixed)
        mUi.mpCbLayout->setCurrentIndex(mode);
}

kmva::cDVLayoutParameter cQLayoutParamDialog::layoutParameter() const {
    kmva::cDVLayoutParameter parameter;
    if (mUi.mpCbSetMinimum->isChecked())
        parameter.setMinimum(static_cast<std::uint32_t>(mUi.mpSbMinimum->value()));
    if (mUi.mpCbSetMaximum->isChecked())
        parameter.setMaximum(static_cast<std::uint32_t>(mUi.mpSbMaximum->value()));
    parameter.setMultiply(static_cast<std::uint32_t>(mUi.mpSbMultiply->value()));
    const int index = mUi.mpCbLayout->currentIndex();
    if (index > 0 && index <= kmva::cDVLayoutParameter::Fixed)
        parameter.setMode(static_cast<kmva::cDVLayoutParameter::LayoutMode>(index));
    return parameter;
}

void cQLayoutParamDialog::enableSizes() {
    if (mLoading != 0)
        return;
    mUi.mpSbMinimum->setEnabled(mUi.mpCbSetMinimum->isChecked());
    mUi.mpSbMaximum->setEnabled(mUi.mpCbSetMaximum->isChecked());
}

void cQLayoutParamDialog::uiChanged(int) { enableSizes(); }

void cQLayoutParamDialog::uiChanged(bool) { enableSizes(); }

void cQLayoutParamDialog::uiAccept() { accept(); }

void cQLayoutParamDialog::uiReject() { reject(); }
