#pragma once

#include <span>

namespace kesui
{
/** One help card's texts as the table writes them. */
struct HelpText
{
    const char* id;
    const char* title;
    const char* description;
    const char* operation;
    const char* notes;
};

/** Every card as written (HelpTable.cpp), in display order. getHelpTable makes its entries of
    them (HelpTableBuild.cpp; the earlier revision, whose cards differ in places, swaps that file). */
std::span<const HelpText> writtenHelpTexts();
} // namespace kesui
