// Helpers of the tests of the input widgets, bit view, browsers and boxes: the model "Dev"
// with the nodes that inputs.xui binds, and string lists in the binary serialization.
#pragma once

#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cserializebinary.h"
#include "viewplugintest.h"

#include <initializer_list>
#include <string>

namespace kovviewtest {

using tDoubleNode = kmva::tGenericNode<double, kmva::cDRangeModelProperties>;

/// The bytes of a binary serialization of strings, inside a context when wrapped.
inline tBytes stringList(std::initializer_list<const char16_t*> entries, bool wrapped = false) {
    ksa::cSerializeBinary s;
    auto storeAll = [&] {
        for (const char16_t* entry : entries)
            s.store(kucs::cString(entry));
    };
    if (wrapped) {
        ksa::cContext context(s.newContext("List"));
        storeAll();
        context.release();
    } else {
        storeAll();
    }
    const auto bytes = s.data();
    std::string copy;
    for (unsigned int i = 0; i < bytes.length(); ++i)
        copy.push_back(bytes[i]);
    return tBytes(copy.data(), static_cast<unsigned int>(copy.size()));
}

/// The sub-model "Dev" of a parent with the nodes of inputs.xui, each announced as added.
struct cInputsModel {
    cInputsModel(kmva::cDMDataModel& parent, const char* name) : model(name, parent, nullptr) {
        for (kmva::cAbstractNodeUI* node : std::initializer_list<kmva::cAbstractNodeUI*>{
                 &text, &bytes, &number, &real, &list, &index, &bits, &html, &message, &flag,
                 &setup})
            model.addNode(*node);
    }

    kmva::cDMDataModel model;
    tStringNode text{"text"};
    tBytesNode bytes{"bytes"};
    tIntNode number{"number"};
    tDoubleNode real{"real"};
    tBytesNode list{"list"};
    tIntNode index{"index"};
    tIntNode bits{"bits"};
    tStringNode html{"html"};
    tMessageNode message{"message"};
    tBoolNode flag{"flag"};
    tStringNode setup{"setup", kucs::cString("A;")};
};

/// The dialog of inputs.xui on the model "Root.Dev".
class cInputsTest : public cViewPluginTest {
protected:
    cInputsTest() : d(root, "Dev") {}
    /// The submits a test left run while their nodes live: the main queue outlives the test.
    ~cInputsTest() override { runQueue(); }

    /// Builds the form (after a test set up its nodes).
    cKQ4AppWidget& form(const kio::cSearchPaths* paths = nullptr) {
        try {
            mForm = dialog("inputs.xui", paths);
        } catch (const kstd::cAbstractException& e) {
            ADD_FAILURE() << kovtest::exceptionText(e);
            throw;
        }
        return *mForm;
    }
    /// The element named name of the form, of type W.
    template <class W> W& get(const char* name) {
        W* const found = element<W>(*mForm, name);
        EXPECT_NE(found, nullptr) << name;
        if (!found)
            throw std::runtime_error(std::string("no element ") + name);
        return *found;
    }

    cInputsModel d;
    kstd::tAutoPtr<cKQ4AppWidget> mForm;
};

} // namespace kovviewtest
