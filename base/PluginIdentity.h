#pragma once

// The plug-in's identity towards hosts. CMake reads the OMBREL_ lines below with a regular
// expression to configure the plug-in target, so keep each on one line in this exact form.
#define OMBREL_PRODUCT_NAME "Ombrel Delay"
#define OMBREL_COMPANY_NAME "Kestrova Studios"
#define OMBREL_MANUFACTURER_CODE "Kvq4"
#define OMBREL_PLUGIN_CODE "Zpl1"
#define OMBREL_VERSION_STRING "1.0.2"
#define OMBREL_DESCRIPTION "Immersive Delay & MultiFX Tool"
#define OMBREL_VST3_CATEGORY "Fx|Delay"
#define OMBREL_AAX_IDENTIFIER "com.KestrovaStudios.OmbrelDelay"
#define OMBREL_MAKER_FOLDER "KestrovaStudios"

namespace ombrel
{
    /** What getName reports to the host. */
    inline constexpr const char* processorName = OMBREL_PRODUCT_NAME " v" OMBREL_VERSION_STRING;
}
