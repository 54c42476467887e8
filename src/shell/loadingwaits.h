#pragma once

class EntityNetworkReplyHolder;

// The main window's loading overlay stands for every request the course pages wait for: it is
// shown when one of them leaves and hidden only when the last of them has ended (answered,
// failed, timed out, aborted or gone with its page), not at the first reply.
namespace LoadingWaits {

// Call after the page has connected its own slots, so that a reply that asks for the next
// request keeps the overlay up instead of letting it flicker.
void waitFor(EntityNetworkReplyHolder *reply);
// A page that gives up on a request it asked for stops waiting for it at once.
void stopWaitingFor(EntityNetworkReplyHolder *reply);
// Requests still out.
int pending();

} // namespace LoadingWaits
