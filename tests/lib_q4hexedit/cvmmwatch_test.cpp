// The buffer watches: a change of the shown buffer or of its attributes asks the view for one
// repaint until it paints, the buffer's end detaches it, and a destroyed watch hears nothing
// more.
#include "../kov_core/debugcapture.h"
#include "lib_q4hexedit/cdataviewstate.h"
#include "lib_q4hexedit/cvmmwatch.h"
#include "lib_vmm/core/cvmmlogical.h"
#include "lib_vmm/core/cvmmphysical.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

/// A view that counts the watches' calls and, on detach, drops its watches as the content
/// widget does; paint() takes the marks as its paint would.
class cRecordingView : public cVMMWatchTarget {
public:
    void watch(cAbstractVM* buffer, cAbstractVM* attributes) {
        state.buffer = buffer;
        state.attributeBuffer = attributes;
        mWatch = std::make_unique<cVMMWatch>(state, *this);
        mAttributeWatch = std::make_unique<cVMMAttributeWatch>(state, *this);
    }
    void scheduleRepaint() override { ++repaints; }
    void dataChanged() override { ++changes; }
    void detach() override {
        ++detaches;
        mWatch.reset();
        mAttributeWatch.reset();
        state = cDataViewState();
    }
    void attributesInvalid() override {
        ++attributeLosses;
        mAttributeWatch.reset();
        state.attributeBuffer = nullptr;
    }
    void clearCounts() { repaints = changes = detaches = attributeLosses = 0; }
    /// What the view's paint does with the marks; whether the data changed.
    bool paint() { return takeChanges(); }

    cDataViewState state;
    int repaints = 0;
    int changes = 0;
    int detaches = 0;
    int attributeLosses = 0;

private:
    std::unique_ptr<cVMMWatch> mWatch;
    std::unique_ptr<cVMMAttributeWatch> mAttributeWatch;
};

TEST(cVMMWatchTest, OutsideWritesAndUnmapsReachTheViewOnce) {
    cVMM buffer;
    cRecordingView view;
    view.watch(&buffer, nullptr);
    struct {
        const char* name;
        void (*change)(cVMM&);
    } const cases[] = {
        {"write a byte", [](cVMM& b) { b.setByte(0x10, 1); }},
        {"write a block",
         [](cVMM& b) {
             const char bytes[3] = {1, 2, 3};
             b.setBlock(0x20, bytes, 3);
         }},
        {"unmap a byte", [](cVMM& b) { b.unmapByte(0x10); }},
        {"unmap a block", [](cVMM& b) { b.unmapBlock(0x20, 2); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view.clearCounts();
        c.change(buffer);
        EXPECT_EQ(view.repaints, 1);
        EXPECT_EQ(view.changes, 1);
        EXPECT_EQ(view.detaches, 0);
        EXPECT_TRUE(view.paint());
        EXPECT_FALSE(view.paint()) << "nothing changed since";
    }
    // A raised notify counter keeps the view from hearing the changes one by one.
    view.clearCounts();
    {
        const cVMMNotifyLock lock(buffer);
        for (std::uint32_t a = 0; a < 100; ++a)
            buffer.setByte(a, 1);
        EXPECT_EQ(view.repaints, 0);
    }
    EXPECT_EQ(view.repaints, 1);
}

TEST(cVMMWatchTest, ChangesBeforeAPaintAskForOneRepaint) {
    cVMM buffer;
    cVMM attributes;
    cRecordingView view;
    view.watch(&buffer, &attributes);
    for (std::uint32_t a = 0; a < 4096; ++a)
        buffer.setByte(a, static_cast<char>(a));
    buffer.unmapByte(7);
    attributes.setByte(0, 1);
    EXPECT_EQ(view.repaints, 1);
    EXPECT_EQ(view.changes, 1);
    EXPECT_TRUE(view.paint());
    // After the paint the next change asks again; attributes alone ask for a repaint only.
    attributes.setByte(1, 1);
    EXPECT_EQ(view.repaints, 2);
    EXPECT_EQ(view.changes, 1);
    EXPECT_FALSE(view.paint());
    buffer.setByte(0, 0);
    EXPECT_EQ(view.repaints, 3);
    EXPECT_EQ(view.changes, 2);
}

TEST(cVMMWatchTest, AttributeChangesRepaintAndWriteTheirLines) {
    cVMM buffer;
    cVMM attributes;
    cRecordingView view;
    view.watch(&buffer, &attributes);
    kovtest::cDebugCapture debug;
    attributes.setByte(3, 0x21);
    EXPECT_EQ(view.repaints, 1);
    EXPECT_EQ(view.changes, 0) << "the shown data did not change";
    EXPECT_TRUE(debug.contains("cVMMAttributeWatch::sltVMMChanged!"));
    EXPECT_FALSE(view.paint());
    attributes.unmapByte(3);
    EXPECT_EQ(view.repaints, 2);
    EXPECT_TRUE(debug.contains("cVMMAttributeWatch - data unmapped!"));
}

TEST(cVMMWatchTest, BufferInvalidationDetachesTheView) {
    cRecordingView view;
    auto buffer = std::make_unique<cVMM>();
    cVMM attributes;
    view.watch(buffer.get(), &attributes);
    kovtest::cDebugCapture debug;
    buffer.reset();
    EXPECT_EQ(view.detaches, 1);
    EXPECT_TRUE(debug.contains("cVMMWatch - data invalid!"));
    EXPECT_EQ(view.state.buffer, nullptr);
    // The watches are gone: later changes of the attributes reach nothing.
    view.clearCounts();
    attributes.setByte(0, 1);
    EXPECT_EQ(view.repaints, 0);
}

TEST(cVMMWatchTest, WindowWhoseTargetGoesIsInvalidToo) {
    auto physical = std::make_unique<cVMM>();
    cVMMLogical window(*physical, 0x100, 0x100);
    cRecordingView view;
    view.watch(&window, nullptr);
    window.setByte(1, 1);
    EXPECT_EQ(view.changes, 1);
    EXPECT_TRUE(view.paint());
    physical->setByte(0x101, 2); // a write to the target inside the window
    EXPECT_EQ(view.changes, 2);
    physical.reset();
    EXPECT_EQ(view.detaches, 1);
}

TEST(cVMMWatchTest, AttributeBufferInvalidationIsReported) {
    cVMM buffer;
    auto attributes = std::make_unique<cVMM>();
    cRecordingView view;
    view.watch(&buffer, attributes.get());
    kovtest::cDebugCapture debug;
    attributes.reset();
    EXPECT_TRUE(debug.contains("cVMMAttributeWatch - data invalid!"));
    EXPECT_EQ(view.attributeLosses, 1);
    EXPECT_EQ(view.detaches, 0);
    EXPECT_EQ(view.state.attributeBuffer, nullptr);
    buffer.setByte(0, 1);
    EXPECT_EQ(view.changes, 1) << "the buffer's watch stays";
}

TEST(cVMMWatchTest, WithoutBuffersNothingIsConnected) {
    cRecordingView view;
    view.watch(nullptr, nullptr);
    cVMM other;
    other.setByte(0, 1);
    EXPECT_EQ(view.repaints + view.changes + view.detaches, 0);
}

} // namespace
