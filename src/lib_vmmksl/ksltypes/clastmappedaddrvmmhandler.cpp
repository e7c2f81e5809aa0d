// The walk handler of the highest mapped address.
#include "lib_vmmksl/ksltypes/clastmappedaddrvmmhandler.h"

#include "lib_vmm/core/cvmmpage.h"

bool cLastMappedAddrVMMHandler::handleBlock(cVMMPage& page, std::uint32_t address,
                                            std::uint32_t size, char*) {
    miPageSizeSum += page.getMaxSize();
    miLast = address + size - 1;
    return true;
}

bool cLastMappedAddrVMMHandler::handlePage(cVMMPage&) { return true; }
