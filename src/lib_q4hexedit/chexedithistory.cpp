// The hex view's undo and redo steps.
#include "lib_q4hexedit/chexedithistory.h"

#include "lib_vmm/cabstractvm.h"

#include <algorithm>

cHexCellBytes cHexCellBytes::of(cAbstractVM& buffer, std::uint32_t address, std::uint32_t count) {
    cHexCellBytes cell;
    cell.address = address;
    cell.count = std::min(count, cMaxBytes);
    for (std::uint32_t i = 0; i < cell.count; ++i) {
        if (buffer.isByteMapped(address + i)) {
            cell.mapped |= 1u << i;
            cell.bytes[i] = buffer.getByte(address + i);
        }
    }
    return cell;
}

void cHexCellBytes::writeTo(cAbstractVM& buffer) const {
    for (std::uint32_t i = 0; i < count; ++i) {
        if ((mapped & (1u << i)) != 0)
            buffer.setByte(address + i, bytes[i]);
        else
            buffer.unmapByte(address + i);
    }
}

void cHexEditHistory::record(const cHexCellBytes& before, const cHexCellBytes& after) {
    if (before == after)
        return;
    mSteps.resize(mDone);
    if (mClean != cNoClean && mClean > mDone)
        mClean = cNoClean; // the clean state lay among the undone steps just dropped
    // The next digit of the cell just typed into belongs to the same step.
    if (!mLastClosed && !mSteps.empty() && mSteps.back().after == before) {
        mSteps.back().after = after;
        return;
    }
    mLastClosed = false;
    if (mSteps.size() == cMaxSteps) {
        mSteps.pop_front();
        mClean = mClean == 0 || mClean == cNoClean ? cNoClean : mClean - 1;
    }
    mSteps.push_back({before, after});
    mDone = mSteps.size();
}

void cHexEditHistory::markClean() noexcept {
    mClean = mDone;
    mLastClosed = true;
}

bool cHexEditHistory::undo(cAbstractVM& buffer, std::uint32_t& address) {
    if (mDone == 0)
        return false;
    const cStep& step = mSteps[mDone - 1];
    if (!(cHexCellBytes::of(buffer, step.after.address, step.after.count) == step.after)) {
        clear();
        return false;
    }
    step.before.writeTo(buffer);
    address = step.before.address;
    --mDone;
    return true;
}

bool cHexEditHistory::redo(cAbstractVM& buffer, std::uint32_t& address) {
    if (mDone == mSteps.size())
        return false;
    const cStep& step = mSteps[mDone];
    if (!(cHexCellBytes::of(buffer, step.before.address, step.before.count) == step.before)) {
        clear();
        return false;
    }
    step.after.writeTo(buffer);
    address = step.after.address;
    ++mDone;
    return true;
}

void cHexEditHistory::clear() noexcept {
    mSteps.clear();
    mDone = 0;
    mClean = cNoClean;
    mLastClosed = false;
}
