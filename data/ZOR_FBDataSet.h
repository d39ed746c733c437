#pragma once
// The dataset bound to the program's one connection "ZOR_FB".

#include "data/QX_FBDataSet.h"
#include "data/ZOR_FBConnect.h"

namespace kestova::data {

class TZORFBDataSet : public TQXFBDataSet {
    Q_OBJECT
public:
    explicit TZORFBDataSet(QObject* parent = nullptr) : TQXFBDataSet(ZOR_FB(), parent) {}
};

} // namespace kestova::data
