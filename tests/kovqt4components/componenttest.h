// The fixtures of the Qt component tests: a component per test on a test application, made
// on a frame that holds the application's exchange, and a place the application finds for it.
#pragma once

#include "../kovqt4app/apptesthelpers.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/std/bytearrayserialization.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tarray.h"
#include "kovqt4/src/q4assist/ckq4appwidget.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4exchange.h"

#include <memory>
#include <string>

namespace kq4componenttest {

/// Answers the application's requests for the place named place with its widget while
/// offered, and counts them.
class cPlaceOffer : public krmi::cConnectable {
public:
    cPlaceOffer(cKQ4Application& app, std::string place) : mPlace(std::move(place)) {
        app.abSigFindWidget().connect(krmi::slotCall(*this, &cPlaceOffer::sltFind), 1);
    }
    piVoid sltFind(kcs::cAbstractComponent*, const kstd::cAsciiString& place,
                   kstd::tSharedObject<cKQ4AppWidget>& result) {
        if (place != mPlace.c_str())
            return {};
        ++requests;
        if (offered)
            result = widget;
        return {};
    }

    kstd::tSharedObject<cKQ4AppWidget> widget{new cKQ4AppWidget};
    bool offered = true;
    int requests = 0;

private:
    std::string mPlace;
};

/// A component of class C per test, made by make() on the test application; the component
/// goes before the application.
template <class C> class tComponentTest : public kq4apptest::cAppTest {
protected:
    using tByteArray = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

    void TearDown() override {
        component.reset();
        kq4apptest::cAppTest::TearDown();
    }
    /// The component on a frame of the exchange and, when given, a copy of parameters
    /// (read-only, as the application hands over the module parameter).
    C& make(const tByteArray* parameters = nullptr) {
        exchange = cKQ4Exchange(*app);
        frame.addRef(exchangePointer, false, true);
        if (parameters) {
            held = *parameters;
            frame.addRef(static_cast<const tByteArray&>(held), false, true);
        }
        component = std::make_unique<C>(app->componentMgr(), frame);
        return *component;
    }

    cKQ4Exchange exchange;
    cKQ4Exchange* exchangePointer = &exchange;
    tByteArray held;
    ksa::cReferenceFrame frame;
    std::unique_ptr<C> component;
};

/// tComponentTest with the place named place offered unless the test says otherwise; the
/// offer goes after the component.
template <class C> class tPlacedComponentTest : public tComponentTest<C> {
protected:
    explicit tPlacedComponentTest(const char* placeName) : mPlaceName(placeName) {}
    void SetUp() override {
        tComponentTest<C>::SetUp();
        place = std::make_unique<cPlaceOffer>(*this->app, mPlaceName);
    }
    void TearDown() override {
        this->component.reset();
        place.reset();
        tComponentTest<C>::TearDown();
    }

    std::unique_ptr<cPlaceOffer> place;

private:
    const char* mPlaceName;
};

} // namespace kq4componenttest
