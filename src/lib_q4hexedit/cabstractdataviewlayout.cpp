// The layout templates of the three organizations.
#include "lib_q4hexedit/cabstractdataviewlayout.h"

#include "lib_q4hexedit/cdatapresenter.h"
#include "lib_q4hexedit/cdatapresenteraddr.h"
#include "lib_q4hexedit/cdatapresenterascii.h"
#include "lib_q4hexedit/cdatapresenterhex.h"

namespace {

/// A new presenter of class P at (0, 0) over the context.
template <class P> kstd::tAutoPtr<cDataPresenter> prototype(cDataViewContext& context) {
    return kstd::tAutoPtr<cDataPresenter>(new P(0, 0, &context));
}

} // namespace

cAbstractDataViewLayout::cAbstractDataViewLayout(cDataViewContext& context) noexcept
    : mContext(context) {}

cAbstractDataViewLayout::~cAbstractDataViewLayout() = default;

void cAbstractDataViewLayout::setPrototypes(kstd::tAutoPtr<cDataPresenter> data,
                                            kstd::tAutoPtr<cDataPresenter> address,
                                            kstd::tAutoPtr<cDataPresenter> header,
                                            kstd::tAutoPtr<cDataPresenter> text) {
    mData = data;
    mAddress = address;
    mHeader = header;
    mText = text;
}

cDataViewLayoutHex8::cDataViewLayoutHex8(cDataViewContext& context)
    : cAbstractDataViewLayout(context) {
    setPrototypes(prototype<cDataPresenterHex8>(context), prototype<cDataPresenterAddr32>(context),
                  prototype<cDataPresenterRelAddr8>(context),
                  prototype<cDataPresenterAscii>(context));
}

const char* cDataViewLayoutHex8::name() const { return "8bit"; }

cDataViewLayoutHex16LE::cDataViewLayoutHex16LE(cDataViewContext& context)
    : cAbstractDataViewLayout(context) {
    setPrototypes(
        prototype<cDataPresenterHex16LE>(context), prototype<cDataPresenterAddr32>(context),
        prototype<cDataPresenterRelAddr16>(context), prototype<cDataPresenterAscii>(context));
}

const char* cDataViewLayoutHex16LE::name() const { return "16bitLE"; }

cDataViewLayoutJedec1::cDataViewLayoutJedec1(cDataViewContext& context)
    : cAbstractDataViewLayout(context) {
    setPrototypes(prototype<cDataPresenterContentJedec1>(context),
                  prototype<cDataPresenterAddr32>(context),
                  prototype<cDataPresenterRelAddr8>(context), kstd::tAutoPtr<cDataPresenter>());
}

const char* cDataViewLayoutJedec1::name() const { return "jedec1"; }
