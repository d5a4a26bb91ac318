#include "road/advice/CAdviceGenerator.h"

CAdviceGenerator::CAdviceGenerator(const std::string& settingsPath, const std::string& routingTheme)
{
    adviceText1.Set("");
    adviceText2.Set("");
    settingsFile = std::make_unique<CIniFile>(settingsPath);
    this->routingTheme = routingTheme;
    ReadInstructionSettings();
    ResetAdviceState();
}

// Members go in reverse order of declaration: the records of
// wayDescriptions free their texts with them.
CAdviceGenerator::~CAdviceGenerator() = default;

void CAdviceGenerator::ResetAdviceState()
{
    lastPlan = 1;
    announceStage = 0;
    combinedWithNext = 0;
    nearLegEnd = 0;
    lastLinkId = -1;
    adviceText1.Set("");
    adviceText2.Set("");
    currentAdviceCode = -1;
    wrongWayCount = 0;
    currentAdviceIndex = -1;
    previousAdviceIndex = -1;
    combinedIndex = -1;
    routeLinkIndex = -1;
    planLinkIndex = -1;
}
