#pragma once

// True when a graphical session or an explicit Qt platform is available to open windows.
bool hasDisplay();
