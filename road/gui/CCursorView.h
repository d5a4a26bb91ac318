// The map screen's cursor: a cross through a point of the 512 x 512 map
// picture, drawn in exclusive-or mode (drawing it twice erases it) and moved
// with the arrow and diagonal keys while the map is panned under it. A
// sub-view of the map view, never registered with the data model.
#pragma once

#include "road/core/IView.h"
#include "road/router/RouterTypes.h"

#include <cstdint>

class CCursorView : public IView {
public:
    // Unplaced; resets the shared key-repeat count.
    CCursorView();

    // Nothing: success.
    uint32_t Update(enumWHATCHANGED what) override;
    void SetActiveStatus(bool active) override;
    bool GetActiveStatus() override;
    // Inactive, the pointers kept, position and offsets 0.
    void Initialise(CRVXDataModel* model, CNewRVXController* controller) override;

    POINT GetPos() const { return POINT{m_posX, m_posY}; }
    // Draws (or, a second time, erases) the cursor at its position.
    uint32_t Draw();
    // Switches the view on with the cursor at home.
    uint32_t Show();
    // Moves the cursor home after the view origin moved.
    uint32_t Recentre();
    // A movement key moves the cursor by the step of the key-repeat count:
    // the last drawing's result, or 200 when nothing moved.
    uint32_t ProcessKey(int32_t key);
    // The map view's switch-off through the sub-view selector: (256, 256).
    void ResetPosition();
    // [Cosmetic] "CursorColor" ("NightCursorColor" at night) of the map
    // project as a decimal number; 9 without controller, map file or setup
    // record, 0 for a missing key.
    int32_t GetCursorColor() const;

    int16_t m_offsetX = 0;
    int16_t m_offsetY = 0;

private:
    // Whether the map is following the vehicle (navigation or simulation).
    bool Driving() const;
    void Home();
    uint32_t DrawIndicator();

    bool m_active = false;
    int32_t m_posX = 0;
    int32_t m_posY = 0;
    CRVXDataModel* m_pModel = nullptr;
    CNewRVXController* m_pController = nullptr;
};

// The answer of a cursor key that moved nothing.
constexpr uint32_t CURSOR_NOT_MOVED = 200;
