/* The evaluation engine's C interface: five calls and one callback.
 *
 * Threading: input-level messages are delivered from inside aiengine_feed on the caller's thread;
 * the result (or error) message is delivered from the engine's own worker thread after aiengine_stop
 * returns. aiengine_delete waits for a pending result before freeing the engine; it must not be
 * called from the callback.
 *
 * An evaluation also ends by itself when the speaker falls silent after speaking: the feed that
 * brings enough silence delivers its level, and the result follows as after a stop. Until the
 * next start, later feeds are ignored (0, no level) and the next stop returns 0 without a second
 * result. Silence before the speaker starts never ends an evaluation. */
#ifndef AIENGINE_H
#define AIENGINE_H

#ifdef __cplusplus
extern "C" {
#endif

struct aiengine;

/* type 1 carries JSON text of `size` bytes; a zero byte follows it, not counted in `size`.
 * Messages of 100 bytes or less are input levels ({"sound_intensity":..}, 0 silence to 100 full
 * scale, one per aiengine_feed when the start request enables it); longer ones are the result
 * or an error ({"errId":..,"error":..}). Returns 0. */
typedef int (*aiengine_callback)(const void *usrdata, const char *id, int type,
                                 const void *message, int size);

/* cfg: configuration JSON. Null on failure. */
struct aiengine *aiengine_new(const char *cfg);
int aiengine_delete(struct aiengine *engine);
/* param: start request JSON; id: a zero-filled 64-byte buffer that receives the token id.
 * -1 on failure. */
int aiengine_start(struct aiengine *engine, const char *param, char id[64],
                   aiengine_callback callback, const void *usrdata);
/* 16 kHz mono 16-bit little-endian PCM. -1 on failure. */
int aiengine_feed(struct aiengine *engine, const void *data, int size);
/* -1 on failure; otherwise the result follows through the callback, unless the evaluation had
 * already ended by itself. */
int aiengine_stop(struct aiengine *engine);

#ifdef __cplusplus
}
#endif
#endif
