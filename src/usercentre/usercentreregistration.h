#pragma once

// Hands the home page the real user-centre pages; called from main before the home page exists.
void registerUserCentrePages();
