// Package shipping prices parcels by the zone of their destination.
package shipping

type Service int

const (
	Ground Service = iota
	Express
)

type Zone struct {
	Prefix  string
	Service Service
	Zone    int
	Days    int
}

var centsPerZone = map[Service]int64{Ground: 350, Express: 900}

// Quote is what sending a parcel to a postal code costs, and how many days
// it takes.
func Quote(postalCode string, service Service) (cents int64, days int) {
	zone, days := 8, 7
	for _, z := range zones {
		if len(postalCode) >= 3 && z.Prefix == postalCode[:3] && z.Service == service {
			zone, days = z.Zone, z.Days
			break
		}
	}
	return centsPerZone[service] * int64(zone), days
}
