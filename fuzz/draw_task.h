// What the chart-draw task's targets share: the task's queues and
// semaphores in the sandbox, as the loader makes them.
#pragma once

// Makes the front-end queues, DRAWCH and the task's semaphores, once.
void fuzz_MakeDrawTaskObjects();
