// Placeholder until the settings file lands.
#include "ui/main_window.h"

void TForm1::LoadSettings() {}
void TForm1::SaveSettings() {}
