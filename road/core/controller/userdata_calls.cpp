// What the user data asks of the controller.
#include "road/core/CNewRVXController.h"
#include "road/core/RVX_MAP_VARIABLES.h"
#include "road/userdata/userdata_neighbours.h"

// Reads the default routing theme from the map project file for the user data; false without a
// controller or project file, or when the lookup fails.
bool controller_GetRoutingTheme(std::string* theme)
{
    CNewRVXController* controller = GetController();
    if (controller == nullptr || !controller->GetMapVariables()->MapProjectFile) {
        return false;
    }
    return controller->GetMapVariables()->MapProjectFile->GetValue("Defaults", "DefaultRoutingTheme", theme) == 1;
}
