/*
 * Finds a parameter ID's family index by checking the prefix, then parsing the digits that follow
 * it in place.
 */
#include "processor/ParameterIds.h"

#include "processor/StateLists.h"

#include <cstring>

std::optional<int> ombrel::familyIndex (const juce::String& parameterId, const char* prefix)
{
    if (! parameterId.startsWith (prefix))
        return std::nullopt;

    return statelists::parseLeadingInt (parameterId.getCharPointer() + (int) std::strlen (prefix));
}
