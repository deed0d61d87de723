#pragma once

#include "libqml/items/declarative_base_positioner.h"

// A flow whose rows are centred: children go left to right and wrap to a new row when the next one would pass the
// flow's width; each row is then shifted right by half the room it leaves. x never goes below 0.
class CenteredFlow : public DeclarativeBasePositioner
{
    Q_OBJECT

public:
    explicit CenteredFlow(QQuickItem* parent = nullptr);
    ~CenteredFlow() override;

protected:
    void doPositioning(QSizeF* contentSize) override;
};
