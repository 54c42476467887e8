#include "juniorpage.h"

const JuniorPage::Cues JuniorPage::kFirstCues = {18, 19, 20};
const JuniorPage::Cues JuniorPage::kSecondCues = {27, 26, 26};
