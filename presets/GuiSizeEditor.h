#pragma once

namespace ombrel
{
/** What the preset manager needs of an open editor for the GUI size: the size it shows and a way
    to resize it. The plug-in's editor implements it; the manager asks the processor's active
    editor for it, so a foreign editor (a host's generic one) is left alone. */
class GuiSizeEditor
{
public:
    virtual ~GuiSizeEditor() = default;

    /** The editor's current GUI size in percent. */
    virtual double getCurrentGuiSizePercent() const = 0;

    /** Resizes the open editor to the percent, clamped to 50..250. */
    virtual void setUiScalePercent (double percent) = 0;
};
}
