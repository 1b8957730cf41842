// Placeholder until the settings file lands.
#include "ui/main_window.h"

void TForm1::LoadSettings() {}
void TForm1::SaveSettings() {}
void TForm1::Zeichen1Click() {}
void TForm1::Farben2Click() {}
