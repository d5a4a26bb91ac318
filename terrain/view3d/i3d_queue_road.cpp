/*
 * Passes commands between threads through a fixed ring. One semaphore counts the free slots and
 * another the used ones, while the mutex guards the ring and its indexes. A sender waits while the
 * ring is full, but a receiver returns 0 at once when it is empty. M3DQueue_Init must succeed
 * first, and M3DQueue_Destroy may be repeated.
 */
#include "terrain/view3d/i3d_control.h"

#include <cerrno>

M3DQueue gM3DQueue;

int32_t M3DQueue_Init(M3DQueue* queue)
{
    queue->head = 0;
    queue->tail = 0;
    if (pthread_mutex_init(&queue->mutex, nullptr) != 0) {
        return -1;
    }
    if (sem_init(&queue->free, 0, M3D_QUEUE_SIZE) != 0) {
        pthread_mutex_destroy(&queue->mutex);
        return -1;
    }
    if (sem_init(&queue->used, 0, 0) != 0) {
        // Each failure undoes just the parts already made, leaving the ready mark unset.
        sem_destroy(&queue->free);
        pthread_mutex_destroy(&queue->mutex);
        return -1;
    }
    queue->ready = 1;
    return 0;
}

void M3DQueue_Destroy(M3DQueue* queue)
{
    if (!queue->ready) {
        return;
    }
    sem_destroy(&queue->used);
    sem_destroy(&queue->free);
    pthread_mutex_destroy(&queue->mutex);
    queue->ready = 0;
}

void M3DQueue_Send(M3DQueue* queue, int32_t command, int32_t argument)
{
    // A queue not made has no room to wait for: the command is dropped.
    if (!queue->ready) {
        return;
    }
    // A signal can interrupt the wait, so it is repeated until a slot is really taken.
    while (sem_wait(&queue->free) != 0 && errno == EINTR) {
    }
    pthread_mutex_lock(&queue->mutex);
    queue->ring[queue->tail] = {command, argument};
    queue->tail = (queue->tail + 1) % M3D_QUEUE_SIZE;
    pthread_mutex_unlock(&queue->mutex);
    sem_post(&queue->used);
}

int32_t M3DQueue_TryReceive(M3DQueue* queue, M3DCommand* out)
{
    if (!queue->ready || sem_trywait(&queue->used) != 0) {
        return 0;
    }
    pthread_mutex_lock(&queue->mutex);
    *out = queue->ring[queue->head];
    queue->head = (queue->head + 1) % M3D_QUEUE_SIZE;
    pthread_mutex_unlock(&queue->mutex);
    sem_post(&queue->free);
    return 1;
}
