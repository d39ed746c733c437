#pragma once
// The query bound to the program's one connection "ZOR_FB".

#include "data/QX_FBQuery.h"
#include "data/ZOR_FBConnect.h"

namespace kestova::data {

class TZORFBQuery : public TQXFBQuery {
public:
    TZORFBQuery() : TQXFBQuery(ZOR_FB()) {}
};

} // namespace kestova::data
