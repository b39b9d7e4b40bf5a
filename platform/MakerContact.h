#pragma once

/** How users reach the maker: the web site and the support mailbox shown in the gear menu.
    Placeholders under the reserved "example" domain until the real addresses are settled; the
    menu and its actions read them only from here. */
namespace ombrel::maker
{
/** Shown as the menu text, without a scheme. */
inline constexpr const char* webDomain = "kestrovastudios.example";
/** What the web item opens. */
inline constexpr const char* webUrl = "https://kestrovastudios.example/";
inline constexpr const char* supportEmail = "support@kestrovastudios.example";
}
