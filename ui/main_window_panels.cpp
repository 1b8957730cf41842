// Placeholder until the panels land.
#include "ui/main_window.h"

void TForm1::buildPanels() {}
void TForm1::RefreshDisplay() {}
void TForm1::createViews() {}
void TForm1::Alarme1Click() {}
void TForm1::Windrose1Click() {}
