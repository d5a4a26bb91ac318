// The route-guidance object of the road program: the road network, the
// route, the map matcher and the guidance texts.
#pragma once

#include <cstdint>
#include <string>

class CIniFile;

class CNavigator {
public:
    CNavigator();
    ~CNavigator();
    CNavigator(const CNavigator&) = delete;
    CNavigator& operator=(const CNavigator&) = delete;

    uint32_t Initialise(const std::string& networkFile, const std::string& routingTheme, const int16_t* angles,
                        const int16_t* splitAngles, int32_t nearestSearchRadius, uint16_t nearestFindCount,
                        const int32_t* mapMatcherBlock, CIniFile* guidanceTexts, int16_t simulatorSpeed);
    void SetConfigValue(int16_t maxInvalidSignals);
    void SetConfigValues(float minStitchDistance, float maxDeviationDistance);
    // 0 navigation, 2 planning.
    void SetUseCase(int32_t useCase);
    int32_t GetUseCase() const { return m_useCase; }
    int32_t GetRouteLinkCount() const;
    void ClearRoute();

private:
    int32_t m_useCase = 0;
    int32_t m_routeLinks = 0;
};
