// Stand-in until images are read from the asset file: nothing is preloaded.
#include "assets/image.h"

void preload_images() {}
