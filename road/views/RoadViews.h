// The views of the view list besides the map view, and the views created
// beside them (automatic log, 3D).
#pragma once

#include "road/advice/ADVICEINFO.h"
#include "road/core/IView.h"
#include "road/navigator/speech/CSpeechEngine.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#define K5_ROAD_VIEW_INTERFACE                                                   \
    uint32_t Update(enumWHATCHANGED what) override;                             \
    void SetActiveStatus(bool active) override;                                 \
    bool GetActiveStatus() override;                                            \
    void Initialise(CRVXDataModel* model, CNewRVXController* controller) override; \
    bool m_active = false

// Voice guidance and the next-instruction page. Each new instruction text
// of the navigator becomes a prompt of three parts (ids before the distance,
// the spoken distance, ids after it) for the voice prompt player, whether or
// not the view is active; while active it fills the full-screen page.
class CSafeView : public IView {
public:
    // The player's sound defaults set.
    CSafeView();
    // Stops the player.
    ~CSafeView() override;
    // 1 when the page was refreshed or a new instruction handled, else 0.
    uint32_t Update(enumWHATCHANGED what) override;
    void SetActiveStatus(bool active) override;
    bool GetActiveStatus() override;
    void Initialise(CRVXDataModel* model, CNewRVXController* controller) override;
    // Hands the folder of the voice files (ending in "/") to the prompt
    // player.
    void InitialiseSpeech(const std::string& audioFolder);
    // Speaks one prompt id alone.
    void PlayPrompt(const std::string& prompt);
    // Key 28 repeats the instruction with the distance of the moment: true
    // when a prompt was queued. Every other key does nothing.
    uint32_t ProcessKey(int32_t key);
    void SetAlertFlag(uint8_t flag);

    bool m_active = false;
    CSpeechEngine m_speech;
    std::vector<std::string> m_prompt1;
    std::vector<std::string> m_prompt2;
    std::vector<std::string> m_prompt3;
    std::string m_instruction;
    CRVXDataModel* m_pModel = nullptr;
    CNewRVXController* m_pController = nullptr;

private:
    bool QueuePrompt();
    void ParseInstruction(const std::string& text);
    bool AddDistancePhrase(const std::string& phrase);
    bool RoundDistance(int32_t& distance, int32_t threshold);
    bool IsManoeuvreFartherThan(float limit);
    bool IsLongStretch();
    bool MayQueuePrompt();
    void AnnounceInstruction();
    void AnnounceDeviation();
    void RefreshPrompt();
    void ReparseInstruction();
    void ClearPrompt();
    void SetFollowRoadPrompt();
    void RefreshPanel(const ADVICEINFO& advice);
    // The next distance in thousands of the unit system's unit (metres or
    // yards); 0 for any other units.
    float NextDistanceInThousands(const ADVICEINFO& advice);
    ADVICEINFO NextAdvice();
};

class CTripSummaryView : public IView {
public:
    ~CTripSummaryView() override;
    K5_ROAD_VIEW_INTERFACE;
};

// The satellite page (road/gui/SatellitePage.h) while the view is active:
// the fix values on position and signal updates, the satellites too on a
// redraw or a new satellite report.
class CSatelliteView : public IView {
public:
    CSatelliteView();
    ~CSatelliteView() override;
    K5_ROAD_VIEW_INTERFACE;
    // Reads the fix values and writes the page's text fields.
    uint32_t ShowFixData();
    CRVXDataModel* m_pModel = nullptr;
    CNewRVXController* m_pController = nullptr;
};

class CRouteInfoView : public IView {
public:
    CRouteInfoView();
    ~CRouteInfoView() override;
    K5_ROAD_VIEW_INTERFACE;
};

class CAutoLogView : public IView {
public:
    CAutoLogView();
    ~CAutoLogView() override;
    K5_ROAD_VIEW_INTERFACE;
};

class CThreeDimView : public IView {
public:
    CThreeDimView();
    ~CThreeDimView() override;
    K5_ROAD_VIEW_INTERFACE;
};

class CCompassView : public IView {
public:
    CCompassView();
    ~CCompassView() override;
    K5_ROAD_VIEW_INTERFACE;
};

class CBarometerView : public IView {
public:
    CBarometerView();
    ~CBarometerView() override;
    K5_ROAD_VIEW_INTERFACE;
    // When the view last asked the sensor board for readings.
    time_t m_lastReadingRequest = 0;
};

#undef K5_ROAD_VIEW_INTERFACE
