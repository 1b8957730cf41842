// The panels' colour and font commands of the context menu.
#include "ui/panel_style.h"
#include "platform/panel_dialogs.h"
#include "ui/main_window.h"

#include <QGroupBox>

std::array<QGroupBox*, 10> TForm1::settingsPanels() const
{
    return {GroupBox2, GroupBox3, GroupBox4, GroupBox5, GroupBox6,
            GroupBox7, GroupBox8, GroupBox9, GroupBox10, GroupBox11};
}

void TForm1::Farben2Click()
{
    if (!panelDialogs_.executeColour(this))
        return;
    if (popupTarget)
        setPanelColour(popupTarget, numberFromColour(panelDialogs_.colour));
}

void TForm1::Zeichen1Click()
{
    if (popupTarget)
        panelDialogs_.font = panelFont(popupTarget);
    if (!panelDialogs_.executeFont(this))
        return;
    if (popupTarget)
        setPanelFont(popupTarget, panelDialogs_.font);
}
