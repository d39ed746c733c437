#pragma once
// The stored-procedure component bound to the program's one connection "ZOR_FB".

#include "data/QX_FBStoredProc.h"
#include "data/ZOR_FBConnect.h"

namespace kestova::data {

class TZORFBStoredProc : public TQXFBStoredProc {
public:
    TZORFBStoredProc() : TQXFBStoredProc(ZOR_FB()) {}
};

} // namespace kestova::data
