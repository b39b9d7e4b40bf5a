/*
 * Builds the help table once, on the first call, by copying each written card's five texts into a
 * HelpEntry in the same order.
 */
#include "ui/toolkit/HelpEntry.h"
#include "ui/toolkit/HelpTexts.h"

namespace kesui
{
const std::vector<HelpEntry>& getHelpTable()
{
    // A function-local static, so later calls return this same vector without rebuilding it.
    static const std::vector<HelpEntry> table = []
    {
        const auto texts = writtenHelpTexts();
        std::vector<HelpEntry> entries;
        entries.reserve (texts.size());

        for (const auto& t : texts)
            entries.push_back ({ t.id, t.title, t.description, t.operation, t.notes });

        return entries;
    }();

    return table;
}
} // namespace kesui
