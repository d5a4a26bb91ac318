/*
 * Turns keys, positions and fix qualities into decisions that the caller then carries out; nothing
 * here draws or keeps state, and the one value changed is the caller's panelsHidden flag. A key is
 * first classified by mapview_KeyAction, and a movement action then goes through
 * mapview_MoveTarget to find what it moves. Position updates and the page key choose their panel
 * by the same mapview_UsesSchematic test, so both address the same panel for the same route and
 * travel mode.
 */
#include "road/gui/MapViewRules.h"

MapKeyAction mapview_KeyAction(int32_t key)
{
    switch (key) {
    case 409:
        return MapKeyAction::HideTooltip;
    case 83:
        return MapKeyAction::Clear;
    case 72:
    case 80:
        return MapKeyAction::MoveVertical;
    case 22:
    case 23:
    case 49:
    case 50:
    case 75:
    case 77:
        return MapKeyAction::MoveOther;
    case 74:
        return MapKeyAction::ZoomOut;
    case 78:
        return MapKeyAction::ZoomIn;
    // A release code is the press code plus 128: 72 becomes 200 and 22 becomes 150, likewise 74
    // becomes 202 for zoom. A new movement key needs both codes listed.
    case 150:
    case 151:
    case 177:
    case 178:
    case 200:
    case 203:
    case 205:
    case 208:
        return MapKeyAction::ReleaseMove;
    case 202:
    case 206:
        return MapKeyAction::ReleaseZoom;
    default:
        return MapKeyAction::Other;
    }
}

MapMoveTarget mapview_MoveTarget(MapKeyAction action, bool nearPoiActive, uint32_t poiCount)
{
    if (action != MapKeyAction::MoveVertical && action != MapKeyAction::MoveOther) {
        return MapMoveTarget::Nothing;
    }
    if (!nearPoiActive) {
        return MapMoveTarget::Panning;
    }
    // With a single entry the sideways and diagonal keys have nothing to select, while up and down
    // still pass through, even for an empty list.
    if (action == MapKeyAction::MoveOther && poiCount <= 1) {
        return MapMoveTarget::Nothing;
    }
    return MapMoveTarget::PoiSelection;
}

MapPanelSwitch mapview_PositionPanel(bool nearPoiActive, bool panelsHidden, int32_t useCase, bool routeHasLinks,
                                     int32_t travelMode)
{
    // Use case 2 only holds back switching a panel on: with panelsHidden set the function goes on
    // and answers with the panel and off.
    if (nearPoiActive || (!panelsHidden && useCase == 2)) {
        return {MapPanel::None, false};
    }
    const MapPanel panel = mapview_UsesSchematic(routeHasLinks, travelMode) ? MapPanel::Schematic
                                                                            : MapPanel::NoDestination;
    return {panel, !panelsHidden};
}

int32_t mapview_RouteFlagKind(int32_t routePointType)
{
    switch (routePointType) {
    case 0:
        return 2;
    case 1:
        return 3;
    case 3:
        return 1;
    default:
        return 0;
    }
}

NoFixMessage mapview_NoFixMessage(char fixQuality)
{
    // Compared unsigned, so that a byte above 127 reads the same on every
    // target whatever the signedness of char.
    if (static_cast<unsigned char>(fixQuality) > static_cast<unsigned char>('1')) {
        return {true, -1, 0};
    }
    // Characters below '0', such as a zero byte, also get here: they keep the last text (-1) but
    // still move the panels by 25.
    const int16_t text = fixQuality == '0' ? kTextNoInput : fixQuality == '1' ? kTextNoFix : int16_t{-1};
    return {false, text, 25};
}

MapPanelToggle mapview_TogglePanels(bool* panelsHidden, bool routeHasLinks, int32_t travelMode,
                                    bool (*infoWindowOn)(int32_t group))
{
    const MapPanel panel = mapview_UsesSchematic(routeHasLinks, travelMode) ? MapPanel::Schematic
                                                                            : MapPanel::NoDestination;
    if (!*panelsHidden) {
        *panelsHidden = true;
        return {{panel, false}, false};
    }
    if (panel == MapPanel::Schematic && !infoWindowOn(0)) {
        return {{MapPanel::None, false}, false};
    }
    *panelsHidden = false;
    return {{panel, true}, true};
}
